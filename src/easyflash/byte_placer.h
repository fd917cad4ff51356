// The walk's consumer: each packet checked, then its data copied to where
// the layout puts them, and what the listing needs kept in the record. A
// packet may write a place again with the same bytes (some files repeat a
// bank); other bytes there end the walk. It is the walk's sink too: each
// warning is kept in its place and handed on to the next sink, if any.
#pragma once

#include <vector>

#include "core/diagnostics.h"
#include "crt/packet.h"
#include "easyflash/chip_images.h"
#include "easyflash/placement.h"
#include "easyflash/placement_record.h"

class byte_placer final : public packet_consumer, public diagnostics {
public:
    // Clears the record; the images are the caller's, erased or not.
    byte_placer(chip_images& images, const bank_layout& layout, placement_record& record,
                diagnostics* next = nullptr);

    failure take_packet(const packet& found) override;
    failure take_data(const packet& found, std::int64_t index, const unsigned char* data,
                      std::size_t count) override;
    void warn(const warning& what) override;

    const bank_layout& layout() const { return layout_; }
    const chip_images& images() const { return images_; }
    // The bytes of each chip that a packet wrote, or that were added after the walk.
    const written_map& written(chip which) const { return record_.of(which).written; }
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

    void record_row(const packet& found);
    failure check_same(const packet& found, chip which, std::int64_t at, const unsigned char* data,
                       std::size_t count) const;
    std::int64_t last_writer(chip which, std::int64_t at, std::int64_t except) const;

    chip_images& images_;
    bank_layout layout_;
    placement_record& record_;
    diagnostics* next_;
    std::vector<span> spans_;  // in the order written
};
