// The model of a cartridge on an EasyFlash: what its header says, one row
// per packet as the walk meets it with the warnings in their places, what
// each chip receives, a map of the banks written and whether an EasyFlash
// starts the chips. A listing (-l) builds it for the cartridge as a plain
// conversion places it, with what -s would make of it; a conversion builds
// it for the images it writes. The text and the page's JSON render it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/diagnostics.h"
#include "crt/cartridge_header.h"
#include "crt/packet.h"
#include "easyflash/byte_placer.h"
#include "easyflash/geometry.h"
#include "easyflash/start_check.h"
#include "easyflash/start_up.h"
#include "easyflash/start_up_trial.h"
#include "listing/menu_directory.h"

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
    std::int64_t length = 0;  // the image ends after its last byte written
    std::string banks;        // per bank: '#' written once, '!' a byte written twice, '.' blank
};

struct cartridge_listing {
    cartridge_header header;
    std::vector<listing_entry> entries;
    // The rest holds once the walk went to the end of the file.
    bool complete = false;
    std::array<chip_summary, 2> chips;  // U4, U3
    start_verdict start;
    start_up_plan start_up;             // what -s would do for its kind
    failure start_up_refusal;           // for a kind that gets code: why -s would refuse it
    menu_directory menu;                // of a cartridge with a menu

    // A cartridge of a kind that gets start-up code, which -s would convert.
    bool offers_start_up() const { return complete && start_up.adds_code() && !start_up_refusal; }
    bool refuses_start_up() const { return complete && start_up.adds_code() && bool(start_up_refusal); }
};

// Builds the model as the walk goes: a consumer of its packets, which the
// placer places, and the sink of its warnings; with a trial, it hands the
// packets on to what -s would do.
class listing_builder final : public packet_consumer, public diagnostics {
public:
    listing_builder(cartridge_listing& model, const cartridge_header& header, byte_placer& placer,
                    start_up_trial* trial = nullptr);

    failure take_packet(const packet& found) override;
    failure take_data(const packet& found, std::int64_t index, const unsigned char* data,
                      std::size_t count) override;
    void warn(const warning& what) override;

    // After a walk to the end, and any code added: the totals, the map and
    // the start verdict, and what the trial found.
    void finish();

private:
    void mark_banks(chip which, std::int64_t start, std::int64_t end, listing_row& row);

    cartridge_listing& model_;
    byte_placer& placer_;
    start_up_trial* trial_;
};
