// GoogleTest case names, which allow only letters, digits and '_', made
// from the descriptions the tables give their cases.
#pragma once

#include <cctype>
#include <string>

inline std::string test_name(const std::string& description)
{
    std::string name;
    for (char c : description)
        name += std::isalnum((unsigned char)c) ? c : '_';
    return name;
}
