/*
 * Turns a case's description and platform into its GoogleTest names, and decides whether it runs.
 */
#include "case_table.h"

#include <cctype>

#include "program_runner.h"

std::string test_name(const std::string& description)
{
    std::string name;
    for (char c : description)
        name += std::isalnum((unsigned char)c) ? c : '_';
    return name;
}

std::string suite_for(platform where, const std::string& suite)
{
    switch (where) {
    case platform::posix_only:
        return "posix/" + suite;
    case platform::windows_only:
        return "windows/" + suite;
    case platform::both:
        break;
    }
    return suite;
}

bool runs_here(platform where)
{
    // For posix_only the inner comparison is false, so the case runs when windows_program() is
    // false too.
    return where == platform::both || (where == platform::windows_only) == windows_program();
}
