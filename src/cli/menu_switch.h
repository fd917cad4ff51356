// One cartridge with a menu of one file or several: the names, then -m and
// optionally the menu's name, with -p before or after it.
#pragma once

#include <string>
#include <vector>

#include "cli/job.h"
#include "cli/switches.h"

// The menu's job: the entries in the order given; NAME_U4.bin and
// NAME_U3.bin, or without a name, for one file the names of its conversion
// and for several "menu" in the first one's folder.
job menu_of(const std::vector<std::string>& entries, const run_switches& given);
