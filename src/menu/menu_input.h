// A file of a menu, read whole: a cartridge (its model, its kind) or a
// program (its load address and the file's bytes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "crt/cartridge_model.h"
#include "easyflash/geometry.h"
#include "menu/menu_format.h"
#include "menu/menu_kinds.h"

struct program_model {
    int load_address = 0;
    std::vector<unsigned char> file;  // with its load address first
};

struct menu_input {
    std::string file_name;
    entry_type type = entry_type::program;
    cartridge_model cartridge;  // of a cartridge
    program_model program;      // of a program

    bool is_program() const { return type == entry_type::program; }
};

// The mode the board shows a cartridge entry's bank in.
constexpr board_mode mode_of(entry_type type)
{
    return entry_kind_of(type).view;
}
