// A file of a menu, read whole: a cartridge (its model, its kind) or a
// program (its load address and the file's bytes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "crt/cartridge_model.h"
#include "easyflash/geometry.h"
#include "menu/menu_format.h"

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
    switch (type) {
    case entry_type::cartridge_8k: return board_mode::mode_8k;
    case entry_type::cartridge_16k: return board_mode::mode_16k;
    case entry_type::program:
    case entry_type::ultimax:
    case entry_type::ultimax_romh: break;
    }
    return board_mode::ultimax;
}
