/*
 * Puts a finished menu_plan into words: a table with a row per entry, printed at once, and a
 * closing line returned to the caller. It reads the plan and changes nothing, so both show the
 * banks and sizes that the directory is written from.
 */
#include "menu/menu_text.h"

#include <cstdio>

#include "texts/console.h"

namespace {

// Zero takes the plural: "0 banks".
std::string counted(std::int64_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string kind_text(const planned_entry& entry)
{
    switch (entry.type) {
    case entry_type::cartridge_8k: return "8K cartridge";
    case entry_type::cartridge_16k: return "16K cartridge";
    case entry_type::ultimax:
    case entry_type::ultimax_romh: return "Ultimax cartridge";
    case entry_type::program: break;
    }
    // The mask keeps the address to four digits, so the text is 16 characters and fits with its
    // NUL.
    char text[24];
    std::snprintf(text, sizeof text, "program at $%04X", unsigned(entry.load_address) & 0xFFFF);
    return text;
}

void print_menu_table(const menu_plan& plan)
{
    print("Menu title: ");
    print(plan.title);
    print("\n\nentry  name              kind                bank   size\n");
    for (std::size_t at = 0; at < plan.entries.size(); ++at) {
        const planned_entry& entry = plan.entries[at];
        char row[96];
        // A row takes 57 characters: menu_name cuts names to 16 and the longest kind has 17. A
        // column made wider must still fit `row`, or snprintf cuts off the line feed.
        std::snprintf(row, sizeof row, "%5u  %-16s  %-17s  %5d  %5lld\n", unsigned(at + 1), entry.name.c_str(),
                      kind_text(entry).c_str(), entry.bank, (long long)entry.size);
        print(row);
    }
    print("\n");
}

std::string menu_closing_line(const menu_plan& plan)
{
    std::string banks = plan.last_bank == first_entry_bank
        ? "bank " + std::to_string(first_entry_bank)
        : "banks " + std::to_string(first_entry_bank) + " to " + std::to_string(plan.last_bank);
    return "Cartridge with a menu: " + counted(std::int64_t(plan.entries.size()), "entry", "entries") + " in "
        + banks + ", " + counted(plan.banks_free(), "bank", "banks") + " free.";
}
