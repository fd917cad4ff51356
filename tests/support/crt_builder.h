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
bytes image(const std::vector<packet>& packets, unsigned hardware_type = easyflash);

// Recognisable data: a per-bank seed, every byte value in turn.
bytes pattern(std::size_t size, unsigned seed);

// The bytes to append to a file.
bytes& operator+=(bytes& target, const bytes& more);
bytes operator+(bytes left, const bytes& right);

// A field of `count` bytes at `at`, high byte first, as every field of
// more than one byte in a cartridge image is.
std::uint32_t big_endian(const bytes& file, std::size_t at, std::size_t count);
void put_big_endian(bytes& file, std::size_t at, std::size_t count, std::uint32_t value);

// ---- The test-side model of the packet walk ----
//
// After the 64-byte header the walk searches for the next "CHIP"; from
// there it takes the packet's 16-byte header and its data, and searches
// again right after the data, until the end of the file. A packet stops
// the walk when its header or data is cut short by the end of the file,
// when its length field is shorter than 16 + its image size, or when it does
// not fit the chip (bank x size + size past 512 KiB, with the whole 16-bit
// bank). No "CHIP" after the header or after the last packet ends it too.

enum class ending { converted, no_signature, no_packet, cut_short, past_length_field, does_not_fit };

// One packet as the walk meets it, as the listing shows it.
struct placement {
    std::size_t offset = 0;  // of its "CHIP"
    unsigned bank = 0;       // the whole 16-bit bank field
    unsigned load = 0;       // the whole load address field
    std::size_t size = 0;
    bool u4 = true;
    bool overwrites = false; // a byte of its range of its chip was written by an earlier packet
    std::size_t unannounced = 0;     // bytes before its "CHIP" after the end the previous length field gives
    std::uint32_t length_field = 0;
    bool taken = true;       // its header is whole and passed the checks: the listing has its row
};

// What the walk over a file gives: how it ends, every packet met, and the
// chip contents, {U4, U3}, each as long as its highest write (as far as the
// walk got when it stopped).
struct chips {
    ending end = ending::converted;
    int status = 0;                  // the program's exit status for that ending
    std::size_t file_size = 0;
    unsigned hardware_type = 0;
    std::string name;                // the header's name field, up to its first NUL
    unsigned exrom = 0;
    unsigned game = 0;
    std::vector<placement> packets;  // every "CHIP" found, in file order; the walk stopped at the last one
                                     // when it ends at a packet
    bytes u4;
    bytes u3;
    std::vector<bool> u4_written;    // per byte of u4 / u3: written by some packet
    std::vector<bool> u3_written;
};
chips expected_chips(const bytes& file);

// The bundled example: an EasyFlash cartridge of four banks on each chip,
// each filled with a line that names its chip and bank, that an EasyFlash
// starts: U3 bank 0 begins with a loop that flashes the border, and the
// reset vector points at it.
bytes example_cartridge();

// The file that a join of two chip images writes: an EasyFlash header and,
// for each bank in turn, a packet for each chip's slice that is not blank.
bytes joined(const bytes& u4, const bytes& u3);

}  // namespace crt
