#include "menu/menu_names.h"

#include <cctype>

#include "texts/characters.h"
#include "platform/platform.h"

namespace {

constexpr std::string_view shown_as_is = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]";

char shown(char c)
{
    if (c == '_')
        return ' ';
    char upper = char(std::toupper((unsigned char)c));
    return shown_as_is.find(upper) != std::string_view::npos ? upper : '?';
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
    std::size_t separator = file_name.find_last_of(path_separators);
    std::string name = separator == std::string::npos ? file_name : file_name.substr(separator + 1);
    if (ends_in(name, ".crt") || ends_in(name, ".prg"))
        name.resize(name.size() - 4);
    std::string shown_name;
    for (std::size_t at = 0; at < name.size() && shown_name.size() < entry_name_size;) {
        std::size_t size = character_size(name, at);
        shown_name += size == 1 ? shown(name[at]) : '?';
        at += size;
    }
    return shown_name;
}

std::string menu_title(const std::string& named_by)
{
    return named_by.empty() ? "MENU" : menu_name(named_by);
}
