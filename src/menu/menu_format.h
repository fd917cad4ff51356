// The layout of a cartridge with a menu, as EasyFlash menus and tools read
// it. Bank 0 holds the menu: its program in ROML (U4), and in ROMH (U3) the
// directory, the place of a flash driver, the name block and the boot code.
// The entries follow from bank 1: each cartridge in a bank of its own, then
// the programs one after another as a stream through the banks' 16 KiB
// (ROML's 8 KiB, then ROMH's).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int menu_bank = 0;
constexpr int first_entry_bank = 1;
constexpr std::int64_t stream_bank_size = 16384;  // ROML and ROMH of one bank

// The directory at U3 bank 0 $0000-$17FF: an entry of 24 bytes per file, in
// the menu's order, every byte after the last one $FF.
constexpr std::size_t directory_at = 0x0000;
constexpr std::size_t directory_end = 0x1800;
constexpr std::size_t directory_entry_size = 24;
constexpr std::size_t entry_name_at = 0;        // entry_name_size bytes, PETSCII upper case, padded with 0
constexpr std::size_t entry_name_size = 16;
constexpr std::size_t entry_flags_at = 16;      // entry_flags + the type
constexpr std::size_t entry_bank_at = 17;       // 2 bytes, low byte first
constexpr std::size_t entry_offset_at = 19;     // 2 bytes: a program's start in its bank's 16 KiB
constexpr std::size_t entry_size_at = 21;       // 3 bytes
constexpr unsigned char entry_flags = 0x60;
constexpr unsigned char type_mask = 0x1F;       // the flags' bits that give the type
constexpr unsigned char type_end = 0x1F;        // the type of an erased entry: the directory's end
constexpr std::size_t most_entries = 255;
static_assert((most_entries + 1) * directory_entry_size <= directory_end - directory_at,
              "the directory holds its entries and the end after them");

// The types of the flags byte.
enum class entry_type : unsigned char {
    program = 0x01,
    cartridge_8k = 0x10,
    cartridge_16k = 0x11,
    ultimax = 0x12,       // with ROML and ROMH
    ultimax_romh = 0x13,  // ROMH only
};

// A name has up to name_most characters: its first entry_name_size in its
// directory entry, the rest in the table of names' rests at U4 bank 0
// $1000: long_name_size bytes per entry in the directory's order, padded
// with 0 (all 0 for a short name), $FF after the last.
constexpr std::size_t name_most = 32;
constexpr std::size_t long_names_at = 0x1000;
constexpr std::size_t long_name_size = name_most - entry_name_size;
static_assert(long_names_at + most_entries * long_name_size <= 0x2000, "the names' rests fit ROML");

// U3 bank 0 $1800-$1AFF: the place of a flash driver, left $FF.
constexpr std::size_t driver_at = 0x1800;
constexpr std::size_t driver_end = 0x1B00;

// U3 bank 0 $1B00: "EF-Name:" in PETSCII, then the title, 16 bytes padded with 0.
constexpr std::size_t name_block_at = 0x1B00;
constexpr unsigned char name_block_tag[] = {0x65, 0x66, 0x2D, 0x6E, 0x41, 0x4D, 0x45, 0x3A};
constexpr std::size_t title_at = name_block_at + sizeof name_block_tag;
constexpr std::size_t title_size = 16;

// What each kind of cartridge shows of its bank is the board's view of its
// mode (easyflash/geometry.h).

// Where a program may lie: $0801-$CFFF.
constexpr unsigned program_lowest = 0x0801;
constexpr unsigned program_end = 0xD000;
constexpr std::size_t load_address_size = 2;
