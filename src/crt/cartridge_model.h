// A cartridge read whole before anything is placed: its header and every
// packet with its bytes, so that a plan can see all of it at once.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/failure.h"
#include "crt/cartridge_header.h"
#include "crt/packet.h"

struct model_packet {
    packet found;  // where the walk met it, and its fields
    std::vector<unsigned char> bytes;
};

struct cartridge_model {
    cartridge_header header;
    std::vector<model_packet> packets;  // in file order
};

// The walk's consumer that keeps every packet in the model. The admission,
// when given, sees each packet before its bytes are kept and may stop the
// walk there.
class model_builder final : public packet_consumer {
public:
    using admission = std::function<failure(const packet&)>;

    model_builder(cartridge_model& model, admission admit = nullptr) : model_(model), admit_(std::move(admit)) {}

    failure take_packet(const packet& found) override;
    failure take_data(const packet& found, std::int64_t index, const unsigned char* data,
                      std::size_t count) override;

private:
    cartridge_model& model_;
    admission admit_;
};
