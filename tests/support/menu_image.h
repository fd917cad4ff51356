// A test-side composer of the menu cartridge's layout, apart from the
// program's: the entries in the menu's order (by name, the C64's codes,
// equal names as given); bank 0 holds the menu program (ROML) with the
// rests of names longer than 16 (from $1000, 16 bytes an entry) and, in
// ROMH, the directory (24-byte entries, $FF after the last), $FF where a
// flash driver would be, "EF-Name:" with the title, and the boot code; the
// fixed code is the program's own table (src/menu/menu_code.cpp), taken as
// data. From bank 1 each cartridge in a bank of its own, then the programs
// as one stream through the banks' 16 KiB (ROML, then ROMH).
#pragma once

#include <string>
#include <vector>

#include "c64_machine.h"

namespace menu_image {

using c64::bytes;

// The directory's types.
enum class kind : unsigned char { program = 0x01, cartridge_8k = 0x10, cartridge_16k = 0x11, ultimax = 0x12, ultimax_romh = 0x13 };

// The word of a kind on the menu's screen, and in the run's table.
const char* screen_word(kind type);
const char* table_word(kind type);

struct entry {
    std::string name;  // as the menu shows it: PETSCII upper case, at most 32
    kind type;
    bytes roml;        // a cartridge's bytes at $8000
    bytes romh;        // its bytes at $A000 or $E000
    bytes program;     // a program file: its load address, then its bytes
};

struct images {
    bytes u4;
    bytes u3;
};

// The indexes of the names in the menu's order, and the entries so ordered.
std::vector<std::size_t> menu_order(const std::vector<std::string>& names);
std::vector<entry> in_menu_order(const std::vector<entry>& entries);

// Where each entry of the menu's order lies: its bank, a program's offset
// in the bank's 16 KiB, and the size its directory entry gives.
struct placed {
    unsigned bank;
    unsigned offset;
    unsigned size;
};
std::vector<placed> layout(const std::vector<entry>& ordered);

images compose(const std::string& title, const std::vector<entry>& entries);

}  // namespace menu_image
