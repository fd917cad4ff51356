#include "menu/menu_names.h"

#include <cctype>

#include "texts/characters.h"
#include "platform/platform.h"

namespace {

constexpr std::string_view shown_as_is = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]";

// The C64's characters that UTF-8 spells in more than one byte.
struct wide_character {
    std::string_view utf8;
    char petscii;
};
constexpr wide_character wide_characters[] = {{"\u00A3", '\x5C'}, {"\u2191", '\x5E'}, {"\u2190", '\x5F'}};

char shown(const std::string& name, std::size_t at, std::size_t size)
{
    if (size > 1) {
        for (const wide_character& wide : wide_characters)
            if (name.compare(at, size, wide.utf8) == 0)
                return wide.petscii;
        return '?';
    }
    char c = name[at];
    if (c == '_')
        return ' ';
    char upper = char(std::toupper((unsigned char)c));
    return shown_as_is.find(upper) != std::string_view::npos ? upper : '?';
}

std::string last_part(const std::string& file_name)
{
    std::size_t separator = file_name.find_last_of(path_separators);
    return separator == std::string::npos ? file_name : file_name.substr(separator + 1);
}

bool has_ending(const std::string& name)
{
    return ends_in(name, ".crt") || ends_in(name, ".prg");
}

std::string shown_characters(const std::string& name, std::size_t most)
{
    std::string shown_name;
    for (std::size_t at = 0; at < name.size() && shown_name.size() < most;) {
        std::size_t size = character_size(name, at);
        shown_name += shown(name, at, size);
        at += size;
    }
    return shown_name;
}

}  // namespace

bool ends_in(const std::string& name, std::string_view ending)
{
    if (name.size() < ending.size())
        return false;
    for (std::size_t at = 0; at < ending.size(); ++at)
        if (std::tolower((unsigned char)name[name.size() - ending.size() + at]) != ending[at])
            return false;
    return true;
}

std::string menu_name(const std::string& file_name)
{
    std::string name = last_part(file_name);
    if (has_ending(name) && name.size() > 4)
        name.resize(name.size() - 4);
    return shown_characters(name, name_most);
}

std::string menu_title(const std::string& named_by)
{
    std::string name = last_part(named_by);
    if (has_ending(name))
        name.resize(name.size() - 4);
    std::string title = shown_characters(name, title_size);
    return title.empty() ? "MENU" : title;
}

std::string name_text(const std::string& name)
{
    std::string text;
    for (char c : name) {
        const wide_character* wide = nullptr;
        for (const wide_character& each : wide_characters)
            if (each.petscii == c)
                wide = &each;
        text += wide ? std::string(wide->utf8) : std::string(1, c);
    }
    return text;
}
