// A header of a folder that the list of folders does not name.
#pragma once
