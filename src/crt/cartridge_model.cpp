/*
 * Collects a walk's packets in memory, opening an entry per admitted packet and appending its data
 * spans.
 */
#include "crt/cartridge_model.h"

failure model_builder::take_packet(const packet& found)
{
    if (admit_)
        if (failure what = admit_(found))
            return what;
    model_.packets.push_back({found, {}});
    model_.packets.back().bytes.reserve(std::size_t(found.chip_length));
    return {};
}

failure model_builder::take_data(const packet&, std::int64_t, const unsigned char* data, std::size_t count)
{
    // Spans follow their own packet in order, so the last entry is theirs.
    std::vector<unsigned char>& bytes = model_.packets.back().bytes;
    bytes.insert(bytes.end(), data, data + count);
    return {};
}
