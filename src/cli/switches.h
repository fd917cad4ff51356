// The switches: help in first place; padding, listing or joining in second.
#pragma once

#include <string>

#include "cli/job.h"

enum class second_switch { none, pad, list, join };

// "-h", "/h", "-?", "/?" and what follows them, or "--help".
bool asks_for_help(const std::string& first);

// "-p", "/P", "--pad" and the like; none for anything else.
second_switch switch_of(const std::string& second);

run_mode mode_of(second_switch given);
