// The menu of a cartridge with one, read back from its chips as any EasyFS
// reader reads it: U3 bank 0 holds "EF-Name:" and the title at $1B00, and
// from $0000 the directory, 24 bytes an entry, up to the type $1F or 255
// entries. This is how a user checks a menu, whoever built it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "easyflash/chip_images.h"

struct menu_directory_row {
    int number = 0;         // from 1
    std::string name;       // the entry's 16 bytes as text, up to the first 0
    unsigned type = 0;      // the flags' type bits
    int load_address = 0;   // a program's: its first two bytes where the entry says it lies
    int bank = 0;
    std::int64_t offset = 0;
    std::int64_t size = 0;
};

struct menu_directory {
    bool found = false;  // U3 bank 0 holds "EF-Name:" at $1B00
    std::string title;
    std::vector<menu_directory_row> rows;
};

menu_directory read_menu_directory(const chip_images& images);

// The entry's kind as the run's menu table words it ("8K cartridge", ...,
// "program at $0801"); "type $xx" for a type that no menu of ours writes.
std::string kind_words(const menu_directory_row& row);
