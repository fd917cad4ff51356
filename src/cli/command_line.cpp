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

// The names and switches of a run: several files when every word before
// the switches at the end names one; else one file, whose switches follow
// its name and end at the first word that is none (the rest is not looked
// at). With -m after them the names, of any kind, are one menu's entries.
command_line jobs_of(const std::vector<std::string>& arguments)
{
    std::size_t menu_at = menu_switch_at(arguments, 2);
    if (menu_at < arguments.size()) {
        std::string others = words_after_menu(arguments, menu_at);
        if (!others.empty())
            return {command::words_after_menu, {}, others};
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
    if (!given.together) {
        line.what = command::switches_apart;
        line.refused = given.given;
    } else if (given.menu) {
        line.jobs.push_back(menu_of(several ? names : std::vector<std::string>{arguments[1]}, given));
    } else if (several) {
        line.jobs = several_files(names, given);
    } else {
        line.jobs.push_back(one_file(arguments, given));
    }
    return line;
}

}  // namespace

command_line parse_command_line(const std::vector<std::string>& arguments)
{
    command_line line;
    if (arguments.size() >= 2 && asks_for_help(arguments[1]))
        line.what = command::help;
    else if (arguments.size() >= 2 && asks_for_version(arguments[1]))
        line.what = command::version;
    else
        line = jobs_of(arguments);
    return line;
}
