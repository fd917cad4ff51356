// The switches: help in first place; padding, listing, joining or start-up
// code after the file name.
#pragma once

#include <string>

enum class switch_word { none, pad, list, join, start };

// "-h", "/h", "-?", "/?" and what follows them, or "--help".
bool asks_for_help(const std::string& argument);
bool asks_for_version(const std::string& argument);

// "-p", "/P", "--pad" and the like; none for anything else.
switch_word switch_of(const std::string& argument);

// What the switches after a name ask of a conversion: -p, -s, or both.
struct conversion_switches {
    bool pad = false;
    bool start_up = false;
};
