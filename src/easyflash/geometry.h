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

// What each mode of the board shows of a bank: ROML at $8000-$9FFF, and
// ROMH at $A000-$BFFF in 16K mode or at $E000-$FFFF in Ultimax mode. A
// bank's 16 KiB are ROML's 8 KiB, then ROMH's.
enum class board_mode { mode_8k, mode_16k, ultimax };

constexpr std::int64_t shown_bank_size = 2 * bank_size;

// Where the byte at `address` lies in its bank's 16 KiB as the mode shows
// it, or -1 where the mode shows no byte of the bank.
constexpr std::int64_t shown_at(board_mode mode, unsigned address)
{
    if (address >= roml_start && address <= roml_end)
        return std::int64_t(address - roml_start);
    unsigned romh = mode == board_mode::mode_16k ? romh_load : mode == board_mode::ultimax ? romh_start : 0;
    if (romh != 0 && address >= romh && address - romh < unsigned(bank_size))
        return std::int64_t(address - romh) + bank_size;
    return -1;
}

// The mode shows all `size` bytes from `address` at their own addresses:
// within ROML, or ROMH, or in 16K mode the two as one from $8000 to $BFFF.
// In Ultimax mode a ROM of 16 KiB packed from $8000 runs on from ROML's end
// into ROMH.
constexpr bool shows(board_mode mode, unsigned address, std::int64_t size)
{
    if (size == 0)  // no byte: where the mode shows a byte, or just after one
        return shown_at(mode, address) >= 0 || shown_at(mode, address - 1) >= 0;
    std::int64_t from = shown_at(mode, address);
    if (from < 0 || size < 0)
        return false;
    bool one_run = mode == board_mode::mode_16k || (mode == board_mode::ultimax && address == roml_start);
    std::int64_t end = one_run || from >= bank_size ? shown_bank_size : bank_size;
    return from + size <= end;
}
