// The help screen and the version.
#pragma once

void print_help();
void print_version();
