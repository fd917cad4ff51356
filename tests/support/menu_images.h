// The files of a menu as the tests build them (cartridges of bank 0 as
// .crt files, programs), and what `-m` must make of them: the chip images
// as the test-side composer lays them out (menu_image.h), and the run's
// text.
#pragma once

#include <string>
#include <vector>

#include "crt_builder.h"
#include "easyflash_images.h"
#include "menu_image.h"

namespace menu_side {

using crt::bytes;

using kind = menu_image::kind;
constexpr kind program = kind::program;
constexpr kind cartridge_8k = kind::cartridge_8k;
constexpr kind cartridge_16k = kind::cartridge_16k;
constexpr kind ultimax = kind::ultimax;
constexpr kind ultimax_romh = kind::ultimax_romh;

// A file of a menu, what it holds and what the menu must show of it.
struct entry {
    std::string file;     // as the command line names it
    bytes contents;
    std::string shown;    // its name in the menu, in PETSCII
    kind type = program;
    std::vector<crt::packet> packets;  // a cartridge's
    unsigned load = 0;                 // a program's
};

// A normal cartridge (hardware type 0) of these packets; EXROM and GAME
// follow from the kind (an Ultimax one with ROMH only is the same kind in
// the file).
entry cartridge(const std::string& file, const std::string& shown, kind type, std::vector<crt::packet> packets);

// A program file: its load address, then its bytes.
entry program_file(const std::string& file, const std::string& shown, unsigned load, const bytes& body);

// The entry as the test-side composer and the boot checks take it.
menu_image::entry composed(const entry& e);

// The images, each as long as its highest byte written, or padded to the chip.
c64::chip_images images(const std::vector<entry>& entries, const std::string& title, bool padded = false);

// An 8K or 16K cartridge that the KERNAL starts: CBM80 at $8004. The run
// warns of those that it would not.
bool kernal_finds(const entry& e);

// The files in the menu's order, by their names shown.
std::vector<entry> in_menu_order(const std::vector<entry>& entries);

// The run's text from the banner to the closing text: the entries in the
// menu's order.
std::string run_text(const std::vector<entry>& entries, const std::string& title, const std::string& stem);

}  // namespace menu_side
