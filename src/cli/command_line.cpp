#include "cli/command_line.h"

#include <algorithm>

#include "cli/menu_switch.h"
#include "cli/several_files.h"
#include "cli/switches.h"
#include "cli/words_after_menu.h"

namespace {

// One file: its name first (or easy.crt), then its switches.
job one_file(const std::vector<std::string>& arguments, const run_switches& given)
{
    job work;
    if (arguments.size() >= 2)
        work.cartridge_name = arguments[1];
    work.mode = given.list ? run_mode::list : given.join ? run_mode::join : run_mode::convert;
    work.pad_output = given.pad;
    work.start_up = given.start_up;
    derive_chip_names(work);
    return work;
}

// The role of one file's name: what its job makes of it.
word_use use_of_one_file(const job& work)
{
    switch (work.mode) {
    case run_mode::convert: return names_a_chip_image(work.cartridge_name) ? word_use::lone_chip_image : word_use::cartridge;
    case run_mode::list: return word_use::cartridge;
    case run_mode::join: return word_use::join_output;
    case run_mode::menu: return word_use::menu_entry;
    }
    return word_use::cartridge;
}

// The roles of the words [first, end), which are switches and the menu's
// name, and of those after them, which are not looked at.
void add_switch_roles(const std::vector<std::string>& arguments, std::size_t first, std::size_t end,
                      std::vector<word_role>& roles)
{
    for (std::size_t at = first; at < arguments.size(); ++at) {
        bool named_menu = at > first && names_menu(arguments, at - 1, end);
        word_use use = at >= end ? word_use::not_looked_at : named_menu ? word_use::menu_name : word_use::switch_word;
        roles.push_back({use, 0});
    }
}

// The names and switches of a run: several files when every word before
// the switches at the end names one; else one file, whose switches follow
// its name and end at the first word that is none (the rest is not looked
// at). With -m after them the names, of any kind, are one menu's entries.
command_line jobs_of(const std::vector<std::string>& arguments)
{
    std::size_t menu_at = menu_switch_at(arguments, 2);
    if (menu_at < arguments.size()) {
        std::string others = words_after_menu(arguments, menu_at);
        if (!others.empty()) {
            command_line line;
            line.what = command::words_after_menu;
            line.refused = others;
            line.roles.assign(arguments.size() - 1, {word_use::not_run, 0});
            return line;
        }
    }
    std::size_t tail = start_of_trailing_switches(arguments, 1);
    std::vector<std::string> names;
    if (tail > 1)
        names.assign(arguments.begin() + 1, arguments.begin() + long(tail));
    // A menu takes files of every kind; other runs of several, cartridges
    // and chip images only.
    bool menu_at_end = std::any_of(arguments.begin() + long(tail), arguments.end(),
                                   [](const std::string& word) { return switch_of(word) == switch_word::menu; });
    bool several = names.size() >= 2 && (menu_at_end || are_several_files(names));
    std::size_t first = several ? tail : 2;
    std::size_t end = several ? arguments.size() : end_of_leading_switches(arguments, first);
    run_switches given = read_switches(arguments, first, end, several);
    command_line line;
    if (!several && names.size() >= 2)
        line.not_a_file = *std::find_if_not(names.begin(), names.end(), names_a_file);
    std::size_t name_count = several ? names.size() : std::min<std::size_t>(1, arguments.size() - 1);
    if (!given.together) {
        line.what = command::switches_apart;
        line.refused = given.given;
        line.roles.assign(name_count, {word_use::not_run, 0});
    } else if (given.menu) {
        line.jobs.push_back(menu_of(several ? names : std::vector<std::string>{arguments[1]}, given));
        line.roles.assign(name_count, {word_use::menu_entry, 0});
    } else if (several) {
        line.jobs = several_files(names, given, line.roles);
    } else {
        line.jobs.push_back(one_file(arguments, given));
        line.roles.assign(name_count, {use_of_one_file(line.jobs.front()), 0});
    }
    add_switch_roles(arguments, first, end, line.roles);
    return line;
}

}  // namespace

failure refusal_of(const command_line& line)
{
    switch (line.what) {
    case command::switches_apart: return {failure_kind::switches_apart, line.refused};
    case command::words_after_menu: return {failure_kind::words_after_menu, line.refused};
    case command::run:
    case command::help:
    case command::version: break;
    }
    return {};
}

command_line parse_command_line(const std::vector<std::string>& arguments)
{
    command_line line;
    if (arguments.size() >= 2 && asks_for_help(arguments[1]))
        line.what = command::help;
    else if (arguments.size() >= 2 && asks_for_version(arguments[1]))
        line.what = command::version;
    else
        return jobs_of(arguments);
    line.roles.assign(arguments.size() - 1, {word_use::help, 0});
    return line;
}
