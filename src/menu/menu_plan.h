// The plan of a cartridge with a menu: each entry's name, kind, bank, offset
// and size, in the menu's order, given before a byte is written. The
// directory, the image, the table the run prints and the page's JSON all
// come from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/failure.h"
#include "easyflash/geometry.h"
#include "menu/menu_format.h"
#include "menu/menu_input.h"

struct planned_entry {
    std::string name;  // as the menu shows it, in PETSCII
    entry_type type = entry_type::program;
    std::size_t input = 0;   // its file among the inputs
    int load_address = 0;    // a program's
    int bank = 0;            // where it starts
    std::int64_t offset = 0; // a program's start in its bank's 16 KiB; 0 for a cartridge
    std::int64_t size = 0;   // as the directory gives it
};

struct menu_plan {
    std::string title;
    std::vector<planned_entry> entries;  // in the menu's order
    int last_bank = menu_bank;  // the highest bank an entry takes

    int banks_free() const { return bank_count - 1 - last_bank; }
};

// A menu holds at most 255 entries.
failure check_entry_count(std::size_t count);

// The entries in the menu's order (menu_order.h); in it, cartridges in
// whole banks from bank 1, then the programs as one stream with no gap.
// Fails when they need more banks than the chips have.
failure plan_menu(const std::vector<menu_input>& inputs, const std::string& title, menu_plan& plan);
