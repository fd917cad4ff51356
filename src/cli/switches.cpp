#include "cli/switches.h"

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
    return letters.find(argument[1]) != std::string_view::npos;
}

}  // namespace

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
    return switch_word::none;
}
