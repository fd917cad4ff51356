// The switches: help in first place; padding, listing, joining or start-up
// code after the file name, or after several names; a menu of all the
// files, with its name.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class switch_word { none, pad, list, join, start, menu };

// "-h", "/h", "-?", "/?" and what follows them, or "--help".
bool asks_for_help(const std::string& argument);
bool asks_for_version(const std::string& argument);

// "-p", "/P", "--pad" and the like; none for anything else.
switch_word switch_of(const std::string& argument);

// True when the word at `at` is -m and the next one, before `end`, is no
// switch: the menu's name.
bool names_menu(const std::vector<std::string>& words, std::size_t at, std::size_t end);

// The switches of a run as read from the words after its names, and
// whether they go together: -l alone, -j alone (and only for one file),
// -p, -s, or both in either order; -m, its name in the word after it when
// that is no switch, with -p and -s (ignored: the menu starts every
// entry) before or after it; no switch twice.
struct run_switches {
    bool pad = false;
    bool list = false;
    bool join = false;
    bool start_up = false;
    bool menu = false;
    bool menu_named = false;
    std::string menu_name;
    bool together = true;
    std::string given;  // the switches as given, one blank between (not the menu's name)
};

// Reads words [first, end) as the switches of one file or of several.
run_switches read_switches(const std::vector<std::string>& words, std::size_t first, std::size_t end,
                           bool several_files);

// Where the run of switches at the end of the words begins, not before
// `first` (the size of the words when there is none); a word right after
// -m that is no switch is its name and counts with it.
std::size_t start_of_trailing_switches(const std::vector<std::string>& words, std::size_t first);

// Where the run of switches that starts at `first` ends (`first` when the
// word there is no switch); the name after -m counts with it.
std::size_t end_of_leading_switches(const std::vector<std::string>& words, std::size_t first);
