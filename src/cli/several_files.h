// Several files at once, as Explorer hands them to a program they are
// dropped on: every argument an existing cartridge or chip image.
#pragma once

#include <string>
#include <vector>

#include "cli/job.h"

// Two or more arguments, the second no switch, each an existing regular
// file named *.crt (any case), *_U4.bin or *_U3.bin.
bool is_drop(const std::vector<std::string>& arguments);

// In the order given: each .crt converted; S_U4.bin with S_U3.bin joined
// into S.crt, in the place of the first of the two; a lone chip image
// converted like any other name.
std::vector<job> jobs_of_drop(const std::vector<std::string>& arguments);
