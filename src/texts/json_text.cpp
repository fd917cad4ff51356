/*
 * Turns single values into JSON text, which field() then puts behind a quoted name; commas, braces
 * and brackets are left to the caller.
 */
#include "texts/json_text.h"

#include <cstdio>

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    // As unsigned char, the bytes of UTF-8 from 0x80 up stay above 0x20 and pass unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
            out += escape;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string hex4(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return quoted(text);
}

std::string field(const char* name, const std::string& value)
{
    return quoted(name) + ":" + value;
}

std::string number(std::int64_t value)
{
    return std::to_string(value);
}

std::string truth(bool value)
{
    return value ? "true" : "false";
}
