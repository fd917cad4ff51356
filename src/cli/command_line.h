// The command line and the help screen.
#pragma once

#include <string>
#include <vector>

#include "cli/job.h"

// What the first argument asks for.
enum class command { run, help, version };

struct command_line {
    command what = command::run;
    std::vector<job> jobs;  // in order; one unless several files were dropped at once
};

// The program itself comes first in the arguments.
command_line parse_command_line(const std::vector<std::string>& arguments);

void print_help();
void print_version();

// The name blocks after the banner: those of a conversion, of a listing
// (the input alone), or of a join (two chip images in, a cartridge out).
void print_names(const job& work);
