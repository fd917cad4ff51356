#include "join/joined_cartridge.h"

#include <cstring>

#include "easyflash/geometry.h"

namespace {

constexpr char joined_name[] = "EasyFlash";

}  // namespace

bool is_blank(const unsigned char* bytes, std::int64_t count)
{
    return count == 0 || (bytes[0] == 0xFF && std::memcmp(bytes, bytes + 1, std::size_t(count - 1)) == 0);
}

void joined_header(unsigned char (&bytes)[header_size])
{
    std::memset(bytes, 0, sizeof bytes);
    std::memcpy(bytes, cartridge_signature, signature_size);
    put_big_endian(bytes + header_length_at, 4, header_size);
    put_big_endian(bytes + version_at, 2, format_version);
    put_big_endian(bytes + hardware_type_at, 2, easyflash_type);
    bytes[exrom_at] = 1;
    bytes[game_at] = 0;
    std::memcpy(bytes + name_at, joined_name, sizeof joined_name - 1);
}

std::vector<joined_packet> joined_packets(const chip_images& images)
{
    std::vector<joined_packet> packets;
    std::int64_t offset = std::int64_t(header_size);
    for (int bank = 0; bank < bank_count; ++bank) {
        for (chip which : {chip::u4, chip::u3}) {
            const unsigned char* data = images.image(which) + std::int64_t(bank) * bank_size;
            if (is_blank(data, bank_size))
                continue;
            joined_packet next;
            next.found.offset = offset;
            next.found.length_field = std::int64_t(packet_header_size) + bank_size;
            next.found.bank = bank;
            next.found.load_address = int(which == chip::u4 ? roml_start : romh_load);
            next.found.chip_length = int(bank_size);
            next.data = data;
            packets.push_back(next);
            offset += next.found.length_field;
        }
    }
    return packets;
}

void joined_packet_header(const packet& found, unsigned char (&bytes)[packet_header_size])
{
    std::memcpy(bytes, chip_tag, chip_tag_size);
    put_big_endian(bytes + packet_length_at, 4, std::uint32_t(found.length_field));
    put_big_endian(bytes + chip_type_at, 2, flash_chip_type);
    put_big_endian(bytes + bank_at, 2, unsigned(found.bank));
    put_big_endian(bytes + load_address_at, 2, unsigned(found.load_address));
    put_big_endian(bytes + image_size_at, 2, unsigned(found.chip_length));
}
