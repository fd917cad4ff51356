#include "cli/command_line.h"

#include "cli/several_files.h"
#include "cli/switches.h"

namespace {

// One file: its name first, then one switch; a third argument counts only
// as the other half of -p with -s.
job one_file(const std::vector<std::string>& arguments)
{
    job work;
    if (arguments.size() >= 2)
        work.cartridge_name = arguments[1];
    switch_word second = arguments.size() >= 3 ? switch_of(arguments[2]) : switch_word::none;
    switch_word third = arguments.size() >= 4 ? switch_of(arguments[3]) : switch_word::none;
    switch (second) {
    case switch_word::list: work.mode = run_mode::list; break;
    case switch_word::join: work.mode = run_mode::join; break;
    case switch_word::pad: work.pad_output = true; work.start_up = third == switch_word::start; break;
    case switch_word::start: work.start_up = true; work.pad_output = third == switch_word::pad; break;
    case switch_word::none: break;
    }
    derive_chip_names(work);
    return work;
}

}  // namespace

command_line parse_command_line(const std::vector<std::string>& arguments)
{
    command_line line;
    if (arguments.size() >= 2 && asks_for_help(arguments[1]))
        line.what = command::help;
    else if (arguments.size() >= 2 && asks_for_version(arguments[1]))
        line.what = command::version;
    else if (auto jobs = several_files(arguments))
        line.jobs = std::move(*jobs);
    else
        line.jobs.push_back(one_file(arguments));
    return line;
}
