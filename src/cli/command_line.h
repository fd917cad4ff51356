// The command line: help, the version, the jobs of the run, or switches
// that do not go together.
#pragma once

#include <string>
#include <vector>

#include "cli/job.h"
#include "cli/word_role.h"

// What the first argument asks for, or a run refused.
enum class command { run, help, version, switches_apart };

struct command_line {
    command what = command::run;
    std::vector<job> jobs;        // in order; one unless several files are named
    std::string switches_apart;   // the switches as given, when they do not go together
    // One for each word after the program's own name, in order.
    std::vector<word_role> roles;
    // Among names that are not several files: the first that names no
    // cartridge and no chip image, which makes the first name a file alone.
    std::string not_a_file;
};

// The program itself comes first in the arguments.
command_line parse_command_line(const std::vector<std::string>& arguments);
