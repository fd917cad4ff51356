// The kinds of entry that a menu holds, one row each: the type code of its
// directory entry, what a cartridge's header must say for it, what its mode
// shows of its bank, the size its entry gives and its word in the run's
// table. The menu program has its own table of the same codes, with their
// modes and their words on the screen.
#pragma once

#include <cstdint>

#include "menu/menu_format.h"

// What a cartridge's header says, as far as the kinds ask: a normal
// cartridge (hardware type 0) of 8K, 16K or Ultimax mode; none for a
// program's file.
enum class header_match { none, normal_8k, normal_16k, ultimax };

// What the kind's mode shows of its bank: nothing (a program), ROML at
// $8000-$9FFF (8K), ROML and ROMH at $8000-$BFFF (16K), or ROML at
// $8000-$9FFF and ROMH at $E000-$FFFF (Ultimax).
enum class bank_view { none, roml, roml_romh, ultimax };

struct entry_kind {
    entry_type code;
    header_match header;
    bank_view view;
    std::int64_t size;  // what its directory entry gives; 0: its file's size
    const char* word;   // "8K cartridge", ..., "program" (at its load address)
};

constexpr entry_kind entry_kinds[] = {
    {entry_type::cartridge_8k, header_match::normal_8k, bank_view::roml, 8192, "8K cartridge"},
    {entry_type::cartridge_16k, header_match::normal_16k, bank_view::roml_romh, 16384, "16K cartridge"},
    {entry_type::ultimax, header_match::ultimax, bank_view::ultimax, 16384, "Ultimax cartridge"},
    {entry_type::ultimax_romh, header_match::ultimax, bank_view::ultimax, 8192, "Ultimax cartridge"},
    {entry_type::program, header_match::none, bank_view::none, 0, "program"},
};

// The row of a type that the table holds.
constexpr const entry_kind& entry_kind_of(entry_type type)
{
    for (const entry_kind& kind : entry_kinds)
        if (kind.code == type)
            return kind;
    return entry_kinds[sizeof entry_kinds / sizeof entry_kinds[0] - 1];
}

// The first row for what a cartridge's header says (an Ultimax cartridge
// with no byte in ROML is the row after it); none when no kind takes it.
constexpr const entry_kind* first_kind_of(header_match header)
{
    for (const entry_kind& kind : entry_kinds)
        if (header != header_match::none && kind.header == header)
            return &kind;
    return nullptr;
}
