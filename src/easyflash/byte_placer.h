// The consumer of the walk that places the bytes: each packet checked, then
// its data copied to where the layout puts them. A packet may write a place
// again with the same bytes (some files repeat a bank); other bytes there
// end the walk.
#pragma once

#include <array>
#include <vector>

#include "crt/packet.h"
#include "easyflash/chip_images.h"
#include "easyflash/placement.h"
#include "easyflash/written_map.h"

class byte_placer final : public packet_consumer {
public:
    byte_placer(chip_images& images, const bank_layout& layout) : images_(images), layout_(layout) {}

    failure take_packet(const packet& found) override;
    failure take_data(const packet& found, std::int64_t index, const unsigned char* data,
                      std::size_t count) override;

    const bank_layout& layout() const { return layout_; }
    const chip_images& images() const { return images_; }
    // The bytes of each chip that a packet wrote, or that were added after the walk.
    const written_map& written(chip which) const { return written_[int(which)]; }
    // Bytes copied into a chip and marked written, from `start` to before
    // `start + count`: the walk's, and those added after it.
    void add(chip which, std::int64_t start, const unsigned char* data, std::int64_t count);

private:
    // A run of bytes that one packet wrote into one chip.
    struct span {
        std::int64_t packet_offset;
        chip which;
        std::int64_t start;
        std::int64_t end;
    };

    failure check_same(const packet& found, chip which, std::int64_t at, const unsigned char* data,
                       std::size_t count) const;
    std::int64_t last_writer(chip which, std::int64_t at, std::int64_t except) const;

    chip_images& images_;
    bank_layout layout_;
    std::array<written_map, 2> written_;
    std::vector<span> spans_;  // in the order written
};
