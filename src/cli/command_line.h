// The command line: help, the version, the jobs of the run, or switches
// that do not go together.
#pragma once

#include <string>
#include <vector>

#include "cli/job.h"

// What the first argument asks for, or a run refused.
enum class command { run, help, version, switches_apart };

struct command_line {
    command what = command::run;
    std::vector<job> jobs;        // in order; one unless several files are named
    std::string switches_apart;   // the switches as given, when they do not go together
};

// The program itself comes first in the arguments.
command_line parse_command_line(const std::vector<std::string>& arguments);
