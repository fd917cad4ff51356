// Builds cartridge images for the tests and the bundled example: a 64-byte
// header and CHIP packets, laid out as the format has them, with room for
// damage (wrong fields, gaps, cut files).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace crt {

using bytes = std::vector<unsigned char>;

constexpr unsigned easyflash = 32;

struct packet {
    unsigned bank = 0;       // 16-bit field; the converter uses the low byte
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
bytes image(const std::vector<packet>& packets, unsigned hardware_type = easyflash);

// Recognisable data: a per-bank seed, every byte value in turn.
bytes pattern(std::size_t size, unsigned seed);

// The bytes to append to a file.
bytes& operator+=(bytes& target, const bytes& more);
bytes operator+(bytes left, const bytes& right);

// One packet as a walk meets it, as the listing shows it.
struct placement {
    std::size_t offset = 0;  // of its "CHIP"
    unsigned bank = 0;       // the low byte of the bank field, the one used
    unsigned load = 0;       // the whole load address field
    std::size_t size = 0;
    bool u4 = true;
    bool overwrites = false; // a byte of its range of its chip was written by an earlier packet
};

// The chip contents that an image's packets give, taken by following the
// packets' own length fields: {U4, U3}, each as long as its highest write,
// and the packets in the order met.
struct chips {
    bytes u4;
    bytes u3;
    std::size_t trailing = 0;  // bytes after the last packet, too few for a packet header
    std::vector<placement> packets;
};
chips expected_chips(const bytes& file);

// The file that a join of two chip images writes: an EasyFlash header and,
// for each bank in turn, a packet for each chip's slice that is not blank.
bytes joined(const bytes& u4, const bytes& u3);

}  // namespace crt
