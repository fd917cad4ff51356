/*
 * Finds a menu's switch and gathers the words behind it that are not allowed there, leaving the
 * refusal itself to the caller.
 */
#include "cli/words_after_menu.h"

#include "cli/switches.h"

std::size_t menu_switch_at(const std::vector<std::string>& words, std::size_t first)
{
    std::size_t at = first;
    while (at < words.size() && switch_of(words[at]) != switch_word::menu)
        ++at;
    return at;
}

std::string words_after_menu(const std::vector<std::string>& words, std::size_t at)
{
    // Skips the name too if there is one: "-m games x -p" gives "x".
    std::size_t next = names_menu(words, at, words.size()) ? at + 2 : at + 1;
    std::string refused;
    for (; next < words.size(); ++next)
        if (switch_of(words[next]) != switch_word::pad)
            refused += (refused.empty() ? "" : " ") + words[next];
    return refused;
}
