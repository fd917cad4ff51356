// Several files at once, as Explorer hands them to a program they are
// dropped on, or as a shell expands *.crt: two or more cartridge or chip
// image names, then optionally switches for all of them: -l alone, or -p,
// -s, or -p and -s in either order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/job.h"

// The jobs, in order, when the arguments (the program first) name several
// files; nothing when they are read as for one file. Names need not exist:
// a job of a missing one fails on its own.
//   With -l every name is listed.
//   Otherwise S_U4.bin with S_U3.bin is joined into S.crt, in the place of
//   the first of the two, and every other name is converted.
std::optional<std::vector<job>> several_files(const std::vector<std::string>& arguments);
