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

bool asks_for_help(const std::string& first)
{
    return first == "--help" || is_switch(first, "h?");
}

second_switch switch_of(const std::string& second)
{
    if (second == "--pad" || is_switch(second, "pP"))
        return second_switch::pad;
    if (second == "--list" || is_switch(second, "lL"))
        return second_switch::list;
    if (second == "--join" || is_switch(second, "jJ"))
        return second_switch::join;
    return second_switch::none;
}

run_mode mode_of(second_switch given)
{
    switch (given) {
    case second_switch::list: return run_mode::list;
    case second_switch::join: return run_mode::join;
    default: return run_mode::convert;
    }
}
