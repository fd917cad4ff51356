// The 64-byte header of a cartridge image, parsed once into its fields, for
// the conversion, the listing and the start-up code.
#pragma once

#include <cstdint>
#include <string>

#include "crt/crt_format.h"

struct cartridge_header {
    bool signature_matches = false;  // "C64 CARTRIDGE   "
    std::uint32_t header_length = 0; // as its own field gives it
    unsigned version = 0;
    int hardware_type = 0;
    int exrom = 0;  // 0: the line is active on the cartridge's own hardware
    int game = 0;
    unsigned char name[name_size] = {};

    bool is_easyflash() const { return hardware_type == easyflash_type || hardware_type == easyflash_xbank_type; }
    // Where the first packet may start: never before the 64 bytes, though
    // some files give 32 as the header's length.
    std::int64_t end() const { return header_length > header_size ? header_length : std::int64_t(header_size); }
};

cartridge_header parse_header(const unsigned char (&bytes)[header_size]);

// The name's bytes up to the first NUL, each one that is not printable
// ASCII shown as '.'.
std::string printable_name(const cartridge_header& header);
