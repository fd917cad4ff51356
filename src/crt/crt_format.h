// The layout of a cartridge image, as the reader walks it and the join
// writes it: a 64-byte header, then CHIP packets of a 16-byte header and
// their data. Every field of more than one byte is big-endian.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr char cartridge_signature[] = "C64 CARTRIDGE   ";  // 16 characters
constexpr std::size_t signature_size = sizeof cartridge_signature - 1;
constexpr std::size_t header_size = 64;
constexpr std::size_t packet_header_size = 16;

// Offsets within the header.
constexpr std::size_t header_length_at = 16;
constexpr std::size_t version_at = 20;
constexpr std::size_t hardware_type_at = 22;
constexpr std::size_t exrom_at = 24;
constexpr std::size_t game_at = 25;
constexpr std::size_t name_at = 32;
constexpr std::size_t name_size = 32;

constexpr unsigned format_version = 0x0100;  // 1.0, the version the join writes

// Hardware types.
constexpr int normal_type = 0;  // a normal 8K or 16K cartridge, or an Ultimax one
constexpr int ocean_type = 5;
constexpr int easyflash_type = 32;
constexpr int easyflash_xbank_type = 33;

// A packet's header, offsets from its "CHIP".
constexpr char chip_tag[] = "CHIP";
constexpr std::size_t chip_tag_size = sizeof chip_tag - 1;
constexpr std::size_t packet_length_at = 4;  // 4 bytes: header, data and any padding
constexpr std::size_t chip_type_at = 8;
constexpr std::size_t bank_at = 10;
constexpr std::size_t load_address_at = 12;
constexpr std::size_t image_size_at = 14;

constexpr unsigned flash_chip_type = 2;

// A field of `count` bytes, high byte first.
inline std::uint32_t big_endian(const unsigned char* at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value << 8 | at[i];
    return value;
}

inline void put_big_endian(unsigned char* at, std::size_t count, std::uint32_t value)
{
    for (std::size_t i = count; i-- > 0; value >>= 8)
        at[i] = (unsigned char)value;
}
