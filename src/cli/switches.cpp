/*
 * Recognises switch words and reads a run of them into flags. switch_of classifies a single word,
 * and names_menu adds the one case that needs two, -m with its name. The two functions that find
 * where switches start or end step over such a pair as a whole, and read_switches then reads the
 * range they delimit.
 */
#include "cli/switches.h"

#include <algorithm>
#include <string_view>

#include "platform/platform.h"

namespace {

// "-x" or "/x" where x is one of the letters given; what follows is not
// looked at, except that off Windows a longer word starting with '/' is a
// path, not a switch.
bool is_switch(const std::string& argument, std::string_view letters)
{
    if (argument.size() < 2 || (argument[0] != '-' && argument[0] != '/'))
        return false;
    if (argument[0] == '/' && argument.size() > 2 && !long_slash_switches)
        return false;
    // Just the second character counts, so "-pad" is -p; "--pad" has '-' there and needs the
    // comparison in switch_of.
    return letters.find(argument[1]) != std::string_view::npos;
}

bool is_switch_word(const std::string& argument)
{
    return switch_of(argument) != switch_word::none;
}

}  // namespace

bool names_menu(const std::vector<std::string>& words, std::size_t at, std::size_t end)
{
    return switch_of(words[at]) == switch_word::menu && at + 1 < end && !is_switch_word(words[at + 1]);
}

bool asks_for_help(const std::string& argument)
{
    return argument == "--help" || is_switch(argument, "h?");
}

bool asks_for_version(const std::string& argument)
{
    return argument == "--version";
}

switch_word switch_of(const std::string& argument)
{
    if (argument == "--pad" || is_switch(argument, "pP"))
        return switch_word::pad;
    if (argument == "--list" || is_switch(argument, "lL"))
        return switch_word::list;
    if (argument == "--join" || is_switch(argument, "jJ"))
        return switch_word::join;
    if (argument == "--start" || is_switch(argument, "sS"))
        return switch_word::start;
    if (argument == "--menu" || is_switch(argument, "mM"))
        return switch_word::menu;
    return switch_word::none;
}

run_switches read_switches(const std::vector<std::string>& words, std::size_t first, std::size_t end,
                           bool several_files)
{
    run_switches read;
    std::vector<switch_word> seen;
    for (std::size_t at = first; at < end; ++at) {
        read.given += (at == first ? "" : " ") + words[at];
        switch_word word = switch_of(words[at]);
        // Compares meanings, not spellings: "-p --pad" counts as the same switch twice.
        if (std::find(seen.begin(), seen.end(), word) != seen.end())
            read.together = false;
        seen.push_back(word);
        read.pad = read.pad || word == switch_word::pad;
        read.list = read.list || word == switch_word::list;
        read.join = read.join || word == switch_word::join;
        read.start_up = read.start_up || word == switch_word::start;
        if (word == switch_word::menu) {
            read.menu = true;
            if (names_menu(words, at, end)) {
                read.menu_named = true;
                // Moving `at` past the name keeps it from being read as a switch of its own.
                read.menu_name = words[++at];
            }
        }
    }
    // Tested after the loop because order does not matter: "-l -p" and "-p -l" both leave two
    // words in `seen` and are refused.
    if (((read.list || read.join) && seen.size() > 1) || (several_files && read.join))
        read.together = false;
    if (read.menu)
        read.start_up = false;
    return read;
}

std::size_t start_of_trailing_switches(const std::vector<std::string>& words, std::size_t first)
{
    std::size_t start = std::max(words.size(), first);
    while (start > first) {
        // Walks backwards, so a menu's name is met before its -m: with program, a.crt, b.crt, -m,
        // games the start goes from 5 to 3 in one step. The bound keeps that step from passing
        // `first`.
        if (is_switch_word(words[start - 1]))
            --start;
        else if (start - 1 > first && names_menu(words, start - 2, words.size()))
            start -= 2;
        else
            break;
    }
    return start;
}

std::size_t end_of_leading_switches(const std::vector<std::string>& words, std::size_t first)
{
    std::size_t end = first;
    while (end < words.size() && is_switch_word(words[end]))
        end += names_menu(words, end, words.size()) ? 2 : 1;
    return end;
}
