// A menu's run: -m among the words after the first. After -m and its name
// only -p may follow; any other word there is refused before anything is
// read or written.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Where the first -m stands among the words from `first` on; the size of
// the words when none is -m.
std::size_t menu_switch_at(const std::vector<std::string>& words, std::size_t first);

// The words after the -m at `at` and its name that are no -p, as given,
// one blank between; empty when only -p follows.
std::string words_after_menu(const std::vector<std::string>& words, std::size_t at);
