// A CHIP packet as the walk meets it, and what the walk hands it to.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/failure.h"

struct packet {
    std::int64_t offset = 0;        // file offset of its "C"
    std::int64_t length_field = 0;  // its header and data, and any padding after them
    int bank = 0;                   // the whole 16-bit field
    int load_address = 0;
    int chip_length = 0;            // bytes of data

    std::int64_t announced_end() const { return offset + length_field; }
};

// The conversion's placement and the listing each take the packets in file
// order: first the packet, once its header is read and its length field
// checked, then its data, a span at a time; a failure of either stops the
// walk there.
class packet_consumer {
public:
    virtual failure take_packet(const packet& found) = 0;
    virtual failure take_data(const packet& found, std::int64_t index, const unsigned char* data,
                              std::size_t count) = 0;

protected:
    ~packet_consumer() = default;
};
