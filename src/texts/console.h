// The console side of a run: texts out, and the hold at the end.
#pragma once

#include <cstdint>
#include <string_view>

// Writes a text exactly as it stands, no line ending added.
void print(std::string_view text);
void print_number(std::int64_t number);

// Forgets that an earlier run's texts could not be written.
void reset_console();

// Flushes standard output: true when every text so far reached it.
bool flush_console();

// Flushes standard output, then, when a person can both see the prompt and
// answer it, waits until the user enters a line with a visible character,
// or standard input ends. Ctrl+C there ends the program with the status.
// Otherwise reads nothing.
void hold_console(int status);

constexpr std::string_view prompt = "\nCTRL+C to quit.";
