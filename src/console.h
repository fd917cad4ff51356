// The console side of a run: texts out, the hold at the end, the exit.
#pragma once

#include <cstdint>
#include <string_view>

// Writes a text exactly as it stands, no line ending added.
void print(std::string_view text);
void print_number(std::int64_t number);

// Flushes standard output, then, when a person at a terminal or console can
// answer, waits until the user enters a line with a visible character, or
// standard input ends. Ctrl+C ends the process. Otherwise reads nothing.
void hold_console();

// Ends the process at once with the status.
[[noreturn]] void end_run(int status);

constexpr std::string_view prompt = "\nCTRL+C to quit.";
