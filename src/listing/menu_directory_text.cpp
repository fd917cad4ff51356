/*
 * Prints the menu's title and then its directory as a table, one line per entry. The widths in
 * print_row() and name_column() have to match the heading's spacing.
 */
#include "listing/menu_directory_text.h"

#include <cstdio>

#include "texts/console.h"

namespace {

// The name in a column of 16 characters: a character of UTF-8 is one,
// whatever its bytes.
std::string name_column(const std::string& name)
{
    std::size_t characters = 0;
    // Counts the bytes that begin a character, leaving out UTF-8's continuation bytes (binary
    // 10xxxxxx). A printf width would count bytes and make the column too narrow for such names.
    for (unsigned char c : name)
        characters += (c & 0xC0) != 0x80;
    return name + std::string(characters < 16 ? 16 - characters : 0, ' ');
}

void print_row(const menu_directory_row& row)
{
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, "%5d  %6lld  %5lld\n", row.bank, (long long)row.offset,
                  (long long)row.size);
    char start[16];
    std::snprintf(start, sizeof start, "%5d  ", row.number);
    char kind[24];
    std::snprintf(kind, sizeof kind, "  %-17s  ", kind_words(row).c_str());
    print(std::string(start) + name_column(row.name) + kind + numbers);
}

}  // namespace

void print_menu_directory(const menu_directory& menu)
{
    if (!menu.found)
        return;
    print("\nMenu title: ");
    print(menu.title);
    print("\n\nentry  name              kind                bank  offset   size\n");
    for (const menu_directory_row& row : menu.rows)
        print_row(row);
}
