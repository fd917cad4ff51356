// The kinds of entry that a menu holds, one row each: the type code of its
// directory entry, what a cartridge's header must say for it, what its mode
// shows of its bank (the board's view of that mode), the size its entry
// gives and its word in the run's
// table. The menu program has its own table of the same codes, with their
// modes and their words on the screen.
#pragma once

#include <cstdint>

#include "crt/cartridge_kind.h"
#include "easyflash/geometry.h"
#include "menu/menu_format.h"

struct entry_kind {
    entry_type code;
    bool cartridge;
    cartridge_kind header;  // a cartridge's kind, as its header gives it
    board_mode view;        // what a cartridge's mode shows of its bank
    std::int64_t size;      // what its directory entry gives; 0: its file's size
    const char* word;       // "8K cartridge", ..., "program" (at its load address)
};

constexpr entry_kind entry_kinds[] = {
    {entry_type::cartridge_8k, true, cartridge_kind::normal_8k, board_mode::mode_8k, 8192, "8K cartridge"},
    {entry_type::cartridge_16k, true, cartridge_kind::normal_16k, board_mode::mode_16k, 16384, "16K cartridge"},
    {entry_type::ultimax, true, cartridge_kind::ultimax, board_mode::ultimax, 16384, "Ultimax cartridge"},
    {entry_type::ultimax_romh, true, cartridge_kind::ultimax, board_mode::ultimax, 8192, "Ultimax cartridge"},
    {entry_type::program, false, cartridge_kind::other, board_mode::mode_8k, 0, "program"},
};

// The row of a type that the table holds.
constexpr const entry_kind& entry_kind_of(entry_type type)
{
    for (const entry_kind& kind : entry_kinds)
        if (kind.code == type)
            return kind;
    return entry_kinds[sizeof entry_kinds / sizeof entry_kinds[0] - 1];
}

// The first row for a cartridge of the kind (an Ultimax cartridge with no
// byte in ROML is the row after it); none when no kind of entry takes it.
constexpr const entry_kind* first_kind_of(cartridge_kind header)
{
    for (const entry_kind& kind : entry_kinds)
        if (kind.cartridge && kind.header == header)
            return &kind;
    return nullptr;
}
