/*
 * Measures single UTF-8 characters by their bytes, and steps through a text with that measure to
 * find where its last characters begin.
 */
#include "texts/characters.h"

#include <vector>

std::size_t character_size(const std::string& text, std::size_t at)
{
    // Reads 0 past the end. That is no continuation byte, so a sequence cut off there counts as
    // single bytes: C3 A9 gives 2, a final C3 gives 1.
    auto byte = [&](std::size_t offset) -> unsigned {
        return at + offset < text.size() ? (unsigned char)text[at + offset] : 0u;
    };
    unsigned lead = byte(0);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    if (length == 1 || lead > 0xF4)
        return 1;
    // The second byte's range is narrower after E0, ED, F0 and F4.
    unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (byte(1) < low || byte(1) > high)
        return 1;
    for (std::size_t offset = 2; offset < length; ++offset)
        if ((byte(offset) & 0xC0) != 0x80)
            return 1;
    return length;
}

std::size_t start_of_last_characters(const std::string& text, std::size_t from, std::size_t count)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = from; at < text.size(); at += character_size(text, at))
        starts.push_back(at);
    return starts.size() > count ? starts[starts.size() - count] : from;
}
