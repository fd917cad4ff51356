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

// Where a cartridge's byte at the address lies in its bank's 16 KiB: from
// $8000 on in ROML and then ROMH ($A000 in 16K mode), from $E000 on in ROMH.
constexpr std::int64_t cartridge_bank_offset(unsigned address)
{
    return address >= ultimax_romh_start ? std::int64_t(address - ultimax_romh_start) + bank_size
                                         : std::int64_t(address - roml_start);
}
