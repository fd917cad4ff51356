// Where a packet's data land on the board. A plain conversion puts a packet
// into the chip its load address names, at bank x its own size. With
// start-up code every packet fills whole 8 KiB banks, shifted by the banks
// that the code needs: a packet at $8000 gives its first 8 KiB to U4 and
// the rest (a 16 KiB ROML and ROMH packet) to U3, one at $A000 or $E000
// goes to U3. An Ultimax cartridge with -s lands where an EasyFlash shows
// it in Ultimax mode: ROML ($8000-$9FFF) in U4 and ROMH ($E000-$FFFF) in U3
// of its bank, each byte at its address less the window's start; a menu's
// cartridge lands so in the view of its own mode.
#pragma once

#include <cstdint>

#include "core/failure.h"
#include "crt/packet.h"
#include "easyflash/geometry.h"

enum class arrangement {
    as_packed,    // bank x the packet's size, in the chip of its load address
    whole_banks,  // from the start of bank + shift
    as_shown,     // at the packet's addresses where a mode of the board shows its bank
};

struct bank_layout {
    arrangement by = arrangement::as_packed;
    int shift = 0;                        // banks added to the packet's own
    board_mode shown = board_mode::ultimax;  // the mode whose view `as_shown` follows
};

struct place {
    chip target = chip::u4;
    std::int64_t at = 0;      // of the byte in its chip
    std::int64_t run = 0;     // bytes from there on that stay in that chip (of the packet's)
};

// Where byte `index` of the packet lands, and how many of the packet's bytes
// from it on go on in the same chip.
place place_of(const packet& found, std::int64_t index, const bank_layout& layout);

// The bank a packet lands in, as its text names it.
int bank_of(const packet& found, const bank_layout& layout);

// The packet can be placed: its whole data within the chip, and with whole
// banks or as shown a load address and size that one bank holds.
failure check_placement(const packet& found, const bank_layout& layout);
