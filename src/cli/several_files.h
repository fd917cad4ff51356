// Several files at once, as Explorer hands them to a program they are
// dropped on, or as a shell expands *.crt: two or more cartridge or chip
// image names, then optionally switches for all of them.
#pragma once

#include <string>
#include <vector>

#include "cli/job.h"
#include "cli/switches.h"

// True when the names before the switches are several files: two or more,
// each a cartridge's name or a chip image's. Names need not exist: a job of
// a missing one fails on its own.
bool are_several_files(const std::vector<std::string>& names);

// The jobs, in order, of several files and the switches that follow them.
//   S_U4.bin with S_U3.bin is joined into S.crt, in the place of the first
//   of the two, and every other name is converted; with -l the pair lists
//   the S.crt that the join would write, and every other name is listed.
std::vector<job> several_files(const std::vector<std::string>& names, const run_switches& given);
