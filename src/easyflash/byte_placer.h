// The conversion's consumer of the walk: each packet checked, then its data
// copied to where the layout puts them.
#pragma once

#include <array>

#include "crt/packet.h"
#include "easyflash/chip_images.h"
#include "easyflash/placement.h"
#include "easyflash/written_map.h"

class byte_placer final : public packet_consumer {
public:
    byte_placer(chip_images& images, const bank_layout& layout) : images_(images), layout_(layout) {}

    failure take_packet(const packet& found) override;
    void take_data(const packet& found, std::int64_t index, const unsigned char* data, std::size_t count) override;

    // Some packet wrote a byte of the chip from `start` to before `end`.
    bool wrote(chip which, std::int64_t start, std::int64_t end) const;

private:
    chip_images& images_;
    bank_layout layout_;
    std::array<written_map, 2> written_;  // U4, U3
};
