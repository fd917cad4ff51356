// What a placement leaves besides the bytes: one row per packet where it
// landed, the walk's warnings in their places among the rows, and per chip
// the packets it took, which bytes were written and which banks twice. The
// run owns it, per job; the listing and the page describe it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/diagnostics.h"
#include "easyflash/geometry.h"
#include "easyflash/written_map.h"

struct placed_row {
    std::int64_t offset = 0;  // of the packet in the file
    int bank = 0;
    int load_address = 0;
    int size = 0;
    chip target = chip::u4;
    std::int64_t at = 0;      // of its first byte in its chip
    bool overwrites = false;  // a byte of it was written by an earlier packet
};

// A row, or a warning that the walk gave before the next row.
struct placement_note {
    bool is_row = true;
    placed_row row;
    warning note{warning_kind::bytes_before_packet, {}};
};

struct chip_record {
    int packets = 0;           // whose first byte landed in this chip
    std::string banks;         // per bank: '#' written, '!' a byte written twice, '.' none
    written_map written;       // every byte written: the walk's and those added after it
};

struct placement_record {
    std::vector<placement_note> notes;
    std::array<chip_record, 2> chips;  // U4, U3

    const chip_record& of(chip which) const { return chips[int(which)]; }
    chip_record& of(chip which) { return chips[int(which)]; }
};

// Empty, for the next job.
void clear(placement_record& record);
