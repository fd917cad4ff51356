// Whether an EasyFlash starts the chips: it starts in Ultimax mode at bank
// 0, reads the reset vector at $FFFC-$FFFD (U3 offset $1FFC) and runs from
// ROML ($8000-$9FFF, U4 bank 0) or ROMH ($E000-$FFFF, U3 bank 0). It runs
// the cartridge's code only when a packet wrote both bytes of the vector
// and the byte it points at, and that byte is not $FF, erased flash.
#pragma once

#include <string>

#include "easyflash/chip_images.h"
#include "easyflash/geometry.h"
#include "easyflash/written_map.h"

struct start_verdict {
    enum class reason { no_vector, outside, blank_byte, starts, no_easyflash_vector };
    reason why = reason::no_vector;
    unsigned vector = 0;
    chip runs_in = chip::u3;  // when it starts
    std::string kind;         // of a cartridge that the KERNAL starts in its own mode

    bool starts() const { return why == reason::starts; }
};

// The chips as written, with the bytes that were written in each.
start_verdict check_start(const chip_images& images, const written_map& u4, const written_map& u3);

// In 8K or 16K mode the KERNAL runs the cartridge's code (of the bank shown)
// through CBM80 at $8004, or in 16K mode, where ROMH stands in BASIC's
// place, through BASIC's cold start vector at $A000 when that points into
// the cartridge ($8000-$BFFF); otherwise it starts BASIC.
bool kernal_starts_cartridge(const unsigned char* roml, const unsigned char* romh, bool sixteen_k);

// A cartridge of a kind that its own hardware starts through the KERNAL
// (a normal 8K or 16K cartridge, an Ocean one), on an EasyFlash as it is:
// whatever its ROMH ends in is its own data, no vector for an EasyFlash.
start_verdict no_easyflash_vector(const std::string& kind);

// The line "Start: ..." (no line ending) that says so.
std::string start_line(const start_verdict& verdict);
