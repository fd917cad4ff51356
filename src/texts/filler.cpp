/*
 * Replaces the places in a text, a percent sign and one letter, by facts about the failure or
 * warning, and prints the result. filled() walks the text once from left to right and asks fact()
 * for the value of each place. What fact() returns goes straight to the output, so a percent sign
 * inside a file name is not taken for another place.
 */
#include "texts/filler.h"

#include <cstdio>

#include "texts/console.h"

namespace {

std::string formatted(const char* format, unsigned long long value)
{
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string fact(char place, const facts& given)
{
    switch (place) {
    case 'n': return given.name;
    case 'o': return std::to_string(given.offset);
    case 'b': return std::to_string(given.bank);
    case 's': return std::to_string(given.size);
    case 't': return std::to_string(given.type);
    case 'e': return std::to_string(given.exrom);
    case 'g': return std::to_string(given.game);
    case 'l': return formatted("$%04llX", (unsigned long long)(given.load & 0xFFFF));
    case 'h': return formatted("$%04llX", (unsigned long long)given.high);
    case 'a': return formatted("%05llX", (unsigned long long)given.at);
    case 'm': return std::to_string(given.earlier);
    case 'c': return std::to_string(given.count);
    default: return std::string{'%', place};  // no fact of the program's: as it stands
    }
}

}  // namespace

std::string filled(std::string_view text, const facts& given)
{
    std::string out;
    // A percent sign that ends the text has no letter after it, so the loop stops there and the
    // rest is added unchanged.
    for (std::size_t mark; (mark = text.find('%')) != std::string_view::npos && mark + 1 < text.size();) {
        out += text.substr(0, mark);
        out += fact(text[mark + 1], given);
        text.remove_prefix(mark + 2);
    }
    out += text;
    return out;
}

void print_filled(std::string_view text, const facts& given)
{
    print(filled(text, given));
}
