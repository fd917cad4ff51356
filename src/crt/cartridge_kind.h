// What kind of cartridge a header describes, from its hardware type and its
// two lines: a line is active when its byte is 0, as on the cartridge's own
// hardware. The listing, -s, the menu and the page all ask this.
#pragma once

#include "crt/cartridge_header.h"

enum class cartridge_kind {
    normal_8k,   // type 0, EXROM active: ROML at $8000-$9FFF
    normal_16k,  // type 0, EXROM and GAME active: ROML and ROMH at $8000-$BFFF
    ultimax,     // type 0, GAME active alone: ROML and ROMH at $E000-$FFFF
    ocean,       // type 5, EXROM active: banks at $8000 (and $A000 with GAME)
    easyflash,   // type 32
    easyflash_xbank,  // type 33: the chips' layout of an EasyFlash, for other hardware
    other,
};

cartridge_kind kind_of(const cartridge_header& header);

// The kind in a word or two: "normal 8K", ..., "other".
const char* kind_word(cartridge_kind kind);

// For an Ocean cartridge: its header asks for 16K mode.
bool ocean_16k(const cartridge_header& header);
