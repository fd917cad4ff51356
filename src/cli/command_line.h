// The command line: help, the version, or the jobs of the run.
#pragma once

#include <string>
#include <vector>

#include "cli/job.h"

// What the first argument asks for.
enum class command { run, help, version };

struct command_line {
    command what = command::run;
    std::vector<job> jobs;  // in order; one unless several files are named
};

// The program itself comes first in the arguments.
command_line parse_command_line(const std::vector<std::string>& arguments);
