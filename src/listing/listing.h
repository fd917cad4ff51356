// The listing of a cartridge (-l) as a model: what its header says, one row
// per packet as the walk meets it with the warnings in their places, what
// each chip would receive, a map of the banks written and whether an
// EasyFlash starts the chips. The text and the page's JSON both render it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/diagnostics.h"
#include "crt/cartridge_header.h"
#include "crt/packet.h"
#include "easyflash/geometry.h"
#include "easyflash/start_up.h"
#include "easyflash/written_map.h"
#include "listing/start_check.h"

struct listing_row {
    std::int64_t offset = 0;
    int bank = 0;
    int load_address = 0;
    int size = 0;
    chip target = chip::u4;
    std::int64_t at = 0;      // in its chip
    bool overwrites = false;  // a byte of it was written by an earlier packet
};

// A row, or a warning that the walk gave before the next row.
struct listing_entry {
    bool is_row = true;
    listing_row row;
    warning note{warning_kind::bytes_before_packet, {}};
};

struct chip_summary {
    int packets = 0;
    std::int64_t length = 0;  // the image would end where its last packet does
    std::string banks;        // per bank: '#' written once, '!' a byte written twice, '.' blank
};

struct cartridge_listing {
    cartridge_header header;
    std::vector<listing_entry> entries;
    // The rest holds once the walk went to the end of the file.
    bool complete = false;
    std::array<chip_summary, 2> chips;  // U4, U3
    start_verdict start;
    start_up_plan start_up;             // what -s would add

    // A cartridge that does not start as it is, but would with -s.
    bool offers_start_up() const { return complete && start_up.adds_code() && !start.starts(); }
};

// Builds the model as the walk goes: a consumer of its packets and the sink
// of its warnings.
class listing_builder final : public packet_consumer, public diagnostics {
public:
    listing_builder(cartridge_listing& model, const cartridge_header& header);

    failure take_packet(const packet& found) override;
    // Keeps the bytes of the reset vector, as a conversion would leave them.
    void take_data(const packet& found, std::int64_t index, const unsigned char* data, std::size_t count) override;
    void warn(const warning& what) override;

    // After a walk to the end: the map and the start verdict.
    void finish();

private:
    cartridge_listing& model_;
    std::array<written_map, 2> written_;
    int vector_bytes_[2] = {-1, -1};
};
