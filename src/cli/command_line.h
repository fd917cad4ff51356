// The command line: help, the version, the jobs of the run, or a run
// refused: switches that do not go together, or words after a menu's
// switch and name other than -p.
#pragma once

#include <string>
#include <vector>

#include "cli/job.h"
#include "core/failure.h"
#include "cli/word_role.h"

// What the first argument asks for, or a run refused.
enum class command { run, help, version, switches_apart, words_after_menu };

struct command_line {
    command what = command::run;
    std::vector<job> jobs;        // in order; one unless several files are named
    std::string refused;          // the switches or words that refuse the run, as given
    // One for each word after the program's own name, in order.
    std::vector<word_role> roles;
    // Among names that are not several files: the first that names no
    // cartridge and no chip image, which makes the first name a file alone.
    std::string not_a_file;
};

// Why the run is refused before any job: the switches that do not go
// together, or the words after a menu's switch and name; none otherwise.
failure refusal_of(const command_line& line);

// The program itself comes first in the arguments.
command_line parse_command_line(const std::vector<std::string>& arguments);
