/*
 * Decodes the raw header bytes into typed fields and turns the stored name into printable text.
 */
#include "crt/cartridge_header.h"

#include <cstring>

cartridge_header parse_header(const unsigned char (&bytes)[header_size])
{
    cartridge_header header;
    // A mismatch is only recorded and the other fields are filled regardless, so read_header tests
    // this flag first.
    header.signature_matches = std::memcmp(bytes, cartridge_signature, signature_size) == 0;
    header.header_length = big_endian(bytes + header_length_at, 4);
    header.version = big_endian(bytes + version_at, 2);
    header.hardware_type = int(big_endian(bytes + hardware_type_at, 2));
    header.exrom = bytes[exrom_at];
    header.game = bytes[game_at];
    std::memcpy(header.name, bytes + name_at, name_size);
    return header;
}

std::string printable_name(const cartridge_header& header)
{
    std::string name;
    // A name that fills all 32 bytes has no NUL; the size bound then ends the loop.
    for (std::size_t at = 0; at < name_size && header.name[at] != 0; ++at) {
        unsigned char c = header.name[at];
        name += c >= 0x20 && c <= 0x7E ? char(c) : '.';
    }
    return name;
}
