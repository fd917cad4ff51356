// No job of a run touches another job's files: before the first job, each
// job's outputs are held against the inputs of every other job and the
// outputs of every earlier one; a menu's outputs also against its own inputs.
#pragma once

#include <string>
#include <vector>

#include "cli/job.h"

// Per job, the first of its outputs that another job of the run uses so;
// empty when there is none.
std::vector<std::string> shared_outputs(const std::vector<job>& jobs);
