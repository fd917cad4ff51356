// A test-side composer of the menu cartridge's layout, apart from the
// program's: bank 0 holds the menu program (ROML) and, in ROMH, the
// directory (24-byte entries, $FF after the last), $FF where a flash
// driver would be, "EF-Name:" with the title, and the boot code; the
// fixed code is the program's own table (src/menu/menu_code.cpp), taken
// as data. From bank 1 each cartridge in whole banks of its own, then the
// programs as one stream through the banks' 16 KiB (ROML, then ROMH).
#pragma once

#include <string>
#include <vector>

#include "c64_machine.h"

namespace menu_image {

using c64::bytes;

// The directory's types.
enum class kind : unsigned char { program = 0x01, cartridge_8k = 0x10, cartridge_16k = 0x11, ultimax = 0x12, ultimax_romh = 0x13 };

struct entry {
    std::string name;  // as the menu shows it: PETSCII upper case, at most 16
    kind type;
    bytes roml;        // a cartridge's bytes at $8000
    bytes romh;        // its bytes at $A000 or $E000
    bytes program;     // a program file: its load address, then its bytes
};

struct images {
    bytes u4;
    bytes u3;
};

images compose(const std::string& title, const std::vector<entry>& entries);

}  // namespace menu_image
