// The start-up code that -s writes into U3 bank 0 for a normal 8K/16K or an
// Ocean cartridge: in Ultimax mode at bank 0, where an EasyFlash with its
// jumper on "Boot" starts, it sets the bank register ($DE00) and the control
// register ($DE02) from its two parameter bytes and then starts the
// KERNAL's reset. Its source is src/easyflash/startup.s; the table in
// startup_code.cpp is remade from it by scripts/assemble_startup.sh.
#pragma once

#include <array>
#include <cstddef>

constexpr std::size_t startup_code_at = 0x1F00;   // in U3 (bank 0): $FF00 in Ultimax mode
constexpr std::size_t startup_code_size = 256;
constexpr std::size_t startup_bank_at = 0xF8;     // within the block: the value for $DE00, bits 0-5
constexpr std::size_t startup_mode_at = 0xF9;     // the value for $DE02: $06 8K, $07 16K, $80 the LED

extern const std::array<unsigned char, startup_code_size> startup_code;  // parameters 0
