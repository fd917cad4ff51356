// Several files at once, as Explorer hands them to a program they are
// dropped on, or as a shell expands *.crt: two or more cartridge or chip
// image names, then optionally switches for all of them.
#pragma once

#include <string>
#include <vector>

#include "cli/job.h"
#include "cli/switches.h"
#include "cli/word_role.h"

// True when the names before the switches are several files: two or more,
// each a cartridge's name or a chip image's. Names need not exist: a job of
// a missing one fails on its own.
bool are_several_files(const std::vector<std::string>& names);

// A cartridge's name (.crt in any case) or a chip image's.
bool names_a_file(const std::string& name);
// S_U4.bin or S_U3.bin (on Windows in any case).
bool names_a_chip_image(const std::string& name);

// The jobs, in order, of several files and the switches that follow them.
//   S_U4.bin with S_U3.bin is joined into S.crt, in the place of the first
//   of the two, and every other name is converted; with -l the pair lists
//   the S.crt that the join would write, and every other name is listed.
// Each name's role goes to `roles`, in the order of the names.
std::vector<job> several_files(const std::vector<std::string>& names, const run_switches& given,
                               std::vector<word_role>& roles);
