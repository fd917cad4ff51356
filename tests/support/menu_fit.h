// What -s and -m make of a normal cartridge's packets, as the board and a
// menu show them: the test side's own rules, for the differential tests.
#pragma once

#include <vector>

#include "crt_builder.h"

namespace c64 {

using crt::bytes;

// Bytes of one chip and which of them a packet wrote.
struct chip_bytes {
    bytes image;
    std::vector<bool> written;
};

// An Ultimax cartridge as -s places it: ROML at U4 load - $8000, ROMH at
// U3 load - $E000, a packet at $8000 of up to 16 KiB in ROML and then ROMH,
// each in its bank. False for a packet outside those windows, or one that
// writes other bytes where an earlier one wrote.
bool place_as_shown(const std::vector<crt::packet>& packets, chip_bytes& u4, chip_bytes& u3);

// What a menu takes: a normal cartridge (type 0) of 8K, 16K or Ultimax
// mode (a line active when its byte is 0) whose every packet lies in bank
// 0 where its mode shows it (8K: $8000-$9FFF; 16K: $8000-$BFFF; Ultimax:
// as -s places it), no byte twice, and an Ultimax one whose vector runs
// its code.
bool menu_takes(unsigned hardware_type, unsigned exrom, unsigned game, const std::vector<crt::packet>& packets);

}  // namespace c64
