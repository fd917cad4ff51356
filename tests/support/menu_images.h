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

enum kind : unsigned {
    program = 0x01,
    cartridge_8k = 0x10,
    cartridge_16k = 0x11,
    ultimax = 0x12,
    ultimax_romh = 0x13,
};

// A file of a menu, what it holds and what the menu must show of it.
struct entry {
    std::string file;     // as the command line names it
    bytes contents;
    std::string shown;    // its name in the menu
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

// Where an entry lies: cartridges in whole banks from bank 1, then the
// programs one after another through the banks' 16 KiB.
struct placed {
    unsigned bank;
    unsigned offset;
    unsigned size;
};
std::vector<placed> layout(const std::vector<entry>& entries);

// The entry as the test-side composer and the boot checks take it.
menu_image::entry composed(const entry& e);

// The images, each as long as its highest byte written, or padded to the chip.
c64::chip_images images(const std::vector<entry>& entries, const std::string& title, bool padded = false);

// An 8K or 16K cartridge that the KERNAL starts: CBM80 at $8004. The run
// warns of those that it would not.
bool kernal_finds(const entry& e);

// The run's text from the banner to the closing text.
std::string run_text(const std::vector<entry>& entries, const std::string& title, const std::string& stem);

}  // namespace menu_side
