// Builds cartridge images for the tests, the fuzz seeds' checks, the
// benchmark and the bundled example: a 64-byte header and CHIP packets, laid
// out as the format has them, with room for damage (wrong fields, gaps, cut
// files).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chip_sizes.h"

namespace crt {

using bytes = std::vector<unsigned char>;

constexpr unsigned easyflash = 32;

struct packet {
    unsigned bank = 0;       // the 16-bit bank field
    unsigned load = 0x8000;  // load address
    bytes data;
    unsigned chip_type = 2;  // flash
    long total_length = -1;  // -1: 16 + data size
};

// A header: signature, length 64, version 1.0, hardware type, EXROM/GAME,
// and the cartridge name (at most 32 characters).
bytes header(unsigned hardware_type = easyflash, const std::string& name = "ROMTWINE TEST");

// One packet: "CHIP", its fields and its data.
bytes chip(const packet& p);

// A header followed by the packets, in order.
bytes image(const std::vector<packet>& packets, unsigned hardware_type = easyflash,
            const std::string& name = "ROMTWINE TEST");

// Recognisable data: a per-bank seed, every byte value in turn.
bytes pattern(std::size_t size, unsigned seed);

// The data of a bank's packet: a pattern whose seed tells the bank and the
// chip apart.
bytes bank_data(unsigned bank, bool u4, std::size_t size = bank_size);

// Which chip's banks: U4's (load $8000), U3's ($A000), or both, bank by
// bank, U4's packet first.
enum class on { u4, u3, both };

// What a bank's packet holds, asked for in the order of the packets.
using bank_fill = std::function<bytes(unsigned bank, bool u4)>;

// A packet for each bank from `first` to `last` of the chips named, each
// with what `fill` gives (bank_data when none is given): with the defaults,
// every bank of both chips.
std::vector<packet> banks(on chips = on::both, unsigned first = 0, unsigned last = chip_banks - 1,
                          const bank_fill& fill = nullptr);

// The bytes to append to a file.
bytes& operator+=(bytes& target, const bytes& more);
bytes operator+(bytes left, const bytes& right);

// The packets of one list, then those of the other.
std::vector<packet> operator+(std::vector<packet> left, const std::vector<packet>& right);

// A field of `count` bytes at `at`, high byte first, as every field of
// more than one byte in a cartridge image is.
std::uint32_t big_endian(const bytes& file, std::size_t at, std::size_t count);
void put_big_endian(bytes& file, std::size_t at, std::size_t count, std::uint32_t value);

}  // namespace crt
