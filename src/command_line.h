// The command line, the help screen and the output names.
#pragma once

#include <string>
#include <vector>

#include "run_state.h"

// Sets the input name and the padding switch. True when help is asked for.
bool parse_command_line(run_state& run, const std::vector<std::string>& arguments);

void print_help();

// The input name less its last four characters, then "_U4.bin" / "_U3.bin".
void derive_output_names(run_state& run);

void print_names(const run_state& run);
