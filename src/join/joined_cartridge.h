// The cartridge that a join makes of two chip images, in the form EasyFlash
// cartridge files have: the header, then for each bank its U4 half and its
// U3 half, each as an 8 KiB packet, leaving out every half that holds
// nothing but 0xFF. The join writes it; a listing of the two images lists
// it without writing it.
#pragma once

#include <cstdint>
#include <vector>

#include "crt/crt_format.h"
#include "crt/packet.h"
#include "easyflash/chip_images.h"

// Every byte 0xFF, as on an erased chip.
bool is_blank(const unsigned char* bytes, std::int64_t count);

// The header's bytes.
void joined_header(unsigned char (&bytes)[header_size]);

// A packet of the cartridge as a walk of its file meets it, and its data
// in the chip images.
struct joined_packet {
    packet found;
    const unsigned char* data = nullptr;
};

// In the order of the file, at their offsets in it.
std::vector<joined_packet> joined_packets(const chip_images& images);

// A packet's header's bytes.
void joined_packet_header(const packet& found, unsigned char (&bytes)[packet_header_size]);
