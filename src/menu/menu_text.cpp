#include "menu/menu_text.h"

#include <algorithm>
#include <cstdio>

#include "menu/menu_kinds.h"
#include "menu/menu_names.h"
#include "texts/console.h"

namespace {

// Zero takes the plural: "0 banks".
std::string counted(std::int64_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The names' column: as wide as the longest name, at least 16.
std::size_t name_column_width(const menu_plan& plan)
{
    std::size_t width = entry_name_size;
    for (const planned_entry& entry : plan.entries)
        width = std::max(width, entry.name.size());  // a character a byte
    return width;
}

}  // namespace

std::string kind_text(const planned_entry& entry)
{
    std::string word = entry_kind_of(entry.type).word;
    if (entry.type != entry_type::program)
        return word;
    char at[16];
    std::snprintf(at, sizeof at, " at $%04X", unsigned(entry.load_address) & 0xFFFF);
    return word + at;
}

void print_menu_table(const menu_plan& plan)
{
    const std::size_t width = name_column_width(plan);
    print("Menu title: ");
    print(name_text(plan.title));
    print("\n\nentry  name" + std::string(width - 2, ' ') + "kind                bank   size\n");
    for (std::size_t at = 0; at < plan.entries.size(); ++at) {
        const planned_entry& entry = plan.entries[at];
        char number[16];
        std::snprintf(number, sizeof number, "%5u  ", unsigned(at + 1));
        char rest[64];
        std::snprintf(rest, sizeof rest, "  %-17s  %5d  %5lld\n", kind_text(entry).c_str(), entry.bank,
                      (long long)entry.size);
        print(number + name_text(entry.name) + std::string(width - entry.name.size(), ' ') + rest);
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
