// What the program needs of the operating system beyond the standard
// streams: the arguments as UTF-8, file names in UTF-8, and a console that
// is safe to write to. One implementation for POSIX, one for Windows.
#pragma once

#include <fstream>
#include <string>
#include <vector>

// Makes the console ready: standard handles that exist, no death by a
// closed pipe, UTF-8 names shown as such.
void prepare_console();

// The command line, the program itself first, each argument in UTF-8.
std::vector<std::string> command_line_arguments(int argc, char** argv);

// Opens a file named in UTF-8; raw bytes, no translation.
bool open_file(std::filebuf& file, const std::string& name, std::ios::openmode mode);

// True when the name is an existing regular file (or a link to one).
bool is_regular_file(const std::string& name);

// Removes a file named in UTF-8; a missing file is no error.
void remove_file(const std::string& name);
