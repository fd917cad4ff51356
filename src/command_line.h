// The command line, the help screen and the file names.
#pragma once

#include <string>
#include <vector>

#include "run_state.h"

// What the first argument asks for.
enum class command { run, help, version };

// Sets the input name, the mode and the padding switch.
command parse_command_line(run_state& run, const std::vector<std::string>& arguments);

void print_help();
void print_version();

// The input name less its last four characters, then "_U4.bin" / "_U3.bin".
void derive_output_names(run_state& run);

// The name blocks after the banner: those of a conversion, of a listing
// (the input alone), or of a join (two chip images in, a cartridge out).
void print_names(const run_state& run);
