// An address or a byte as the C64's listings write it: $ and upper-case
// hexadecimal digits, zero-filled to the given width.
#pragma once

#include <cstdio>
#include <string>

namespace c64 {

inline std::string hex(unsigned value, int digits = 4)
{
    char text[12];
    std::snprintf(text, sizeof text, "$%0*X", digits, value);
    return text;
}

}  // namespace c64
