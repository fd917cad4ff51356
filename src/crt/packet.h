// A CHIP packet as the walk meets it, and what the walk hands it to.
#pragma once

#include <cstddef>
#include <cstdint>

struct packet {
    std::int64_t offset = 0;        // file offset of its "C"
    std::int64_t length_field = 0;  // its header and data, and any padding after them
    int bank = 0;                   // the whole 16-bit field
    int load_address = 0;
    int chip_length = 0;            // bytes of data
    bool to_u4 = false;             // loads at $80xx, the ROML half of a bank

    // Where its data land in its chip: bank x packet size.
    std::int64_t at() const { return std::int64_t(bank) * chip_length; }
};

// The conversion's placement and the listing each take the packets in file
// order: first the packet, once its header is read and checked, then its
// data, a span at a time.
class packet_consumer {
public:
    virtual void take_packet(const packet&) {}
    virtual void take_data(const packet&, std::int64_t /*index*/, const unsigned char* /*data*/,
                           std::size_t /*count*/) {}

protected:
    ~packet_consumer() = default;
};
