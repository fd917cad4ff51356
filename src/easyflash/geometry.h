// The EasyFlash board as the program sees it: two flash chips of 64 banks,
// U4 for ROML (packets that load at $80xx) and U3 for ROMH (every other
// packet), where a packet's data land, and how the board starts: in Ultimax
// mode at bank 0, with the reset vector at U3 $1FFC.
#pragma once

#include <cstdint>

enum class chip { u4, u3 };

constexpr std::int64_t chip_size = 524288;  // one 4-Mbit flash chip
constexpr std::int64_t bank_size = 8192;    // one bank of one chip
constexpr int bank_count = int(chip_size / bank_size);

// ROML is $8000-$9FFF: only the load address's high byte is looked at.
constexpr chip chip_of_load(int load_address)
{
    return (load_address >> 8) == 0x80 ? chip::u4 : chip::u3;
}

// A plain conversion puts a packet at bank x its own size.
constexpr std::int64_t packet_place(int bank, int size)
{
    return std::int64_t(bank) * size;
}

// Data from `at` on, `size` bytes, stay within the chip.
constexpr bool fits_chip(std::int64_t at, std::int64_t size)
{
    return at + size <= chip_size;
}

constexpr const char* chip_label(chip which)
{
    return which == chip::u4 ? "U4" : "U3";
}

// How it starts: the reset vector's place in U3, and the two windows of
// bank 0 that an Ultimax start can run from.
constexpr std::int64_t reset_vector_at = 0x1FFC;
constexpr unsigned roml_start = 0x8000, roml_end = 0x9FFF;  // U4 bank 0
constexpr unsigned romh_start = 0xE000, romh_end = 0xFFFF;  // U3 bank 0 in Ultimax mode

// Where cartridge files load ROMH packets for 16K mode, as EasyFlash ones do.
constexpr unsigned romh_load = 0xA000;
