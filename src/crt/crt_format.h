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

constexpr int easyflash_type = 32;
constexpr int easyflash_xbank_type = 33;

constexpr char chip_tag[] = "CHIP";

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
