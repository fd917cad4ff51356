// Cartridges of the kinds that start-up code (-s) is about, built for the
// tests: a header of any hardware type with its EXROM and GAME bytes as
// given (0 is an active line), the packets, and bank data that the KERNAL
// would or would not start.
#pragma once

#include <algorithm>
#include <vector>

#include "crt_builder.h"

namespace startup_test {

using crt::bytes;
using crt::packet;
using crt::operator+=;
using crt::operator+;

constexpr unsigned normal_type = 0;
constexpr unsigned ocean_type = 5;

struct cartridge {
    unsigned hardware_type = normal_type;
    unsigned exrom = 0;  // the header's bytes at $18 and $19
    unsigned game = 1;
    std::vector<packet> packets;

    bytes file() const
    {
        bytes out = crt::header(hardware_type);
        out[0x18] = (unsigned char)exrom;
        out[0x19] = (unsigned char)game;
        for (const packet& p : packets)
            out += crt::chip(p);
        return out;
    }
};

// What the KERNAL's reset looks for at $8004, after the cold and warm start
// vectors at $8000.
inline const bytes cbm80_start = {0x09, 0x80, 0x0C, 0x80, 0xC3, 0xC2, 0xCD, 0x38, 0x30};

// Recognisable data of a cartridge bank; with `signed_bank` it starts with
// the cold and warm start vectors and "CBM80".
inline bytes bank_data(std::size_t size, unsigned seed, bool signed_bank = false)
{
    bytes data = crt::pattern(size, seed);
    if (signed_bank)
        std::copy(cbm80_start.begin(), cbm80_start.end(), data.begin());
    return data;
}

// Cartridge bank `bank` at $8000 or $A000, 8 KiB, bank 0 signed.
inline packet bank_packet(unsigned bank, unsigned load = 0x8000, std::size_t size = 0x2000)
{
    return {bank, load, bank_data(size, bank * 2 + (load == 0x8000 ? 1 : 2), bank == 0 && load == 0x8000)};
}

inline cartridge normal_8k(std::vector<packet> packets = {bank_packet(0)})
{
    return {normal_type, 0, 1, std::move(packets)};
}

inline cartridge normal_16k(std::vector<packet> packets = {bank_packet(0, 0x8000, 0x4000)})
{
    return {normal_type, 0, 0, std::move(packets)};
}

// Banks first..last at the given load address.
inline std::vector<packet> banks(unsigned first, unsigned last, unsigned load = 0x8000)
{
    std::vector<packet> packets;
    for (unsigned bank = first; bank <= last; ++bank)
        packets.push_back(bank_packet(bank, load));
    return packets;
}

// An Ocean cartridge: GAME active reads it in 16K mode, else in 8K mode.
inline cartridge ocean(std::vector<packet> packets, bool sixteen_k = true)
{
    return {ocean_type, 0, sixteen_k ? 0u : 1u, std::move(packets)};
}

}  // namespace startup_test
