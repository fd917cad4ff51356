// The menu cartridge's fixed 6502 code: the same bytes in every image that
// -m writes. The menu program fills ROML of bank 0 from U4 offset 0, before
// the names' rests at $1000; the boot code and the 6502's vectors fill the
// end of ROMH of bank 0 (U3 $1B18-$1FFF, after the name block). The menu
// reads the directory at U3 bank 0 $0000-$17FF at run time.
#pragma once

#include <array>
#include <cstddef>

#include "menu/menu_code_size.h"

constexpr std::size_t boot_code_at = 0x1B18;
constexpr std::size_t boot_code_size = 0x2000 - boot_code_at;

extern const std::array<unsigned char, menu_program_size> menu_program;
extern const std::array<unsigned char, boot_code_size> boot_code;
