// What made a job fail: its kind and the facts its text needs. A phase
// returns one; the run prints it in one place.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

enum class failure_kind {
    none,
    first_opening,     // the input is no file, or cannot be opened
    second_opening,    // the input cannot be opened for reading
    signature,         // no "C64 CARTRIDGE   " at the start
    u4_output,         // the U4 image cannot be created or written
    u3_output,
    no_packet,         // no "CHIP" before the end of the input
    packet_cut_short,
    packet_too_large,  // the packet does not fit the chip
    packet_too_long,   // the data reach past the packet's length field
    chip_input,        // a join's chip image cannot be opened or read
    chip_too_large,
    blank_chips,
    output_exists,     // the join never replaces a file
    cartridge_output,
    console_lost,      // the text that is the product could not be written
};

struct failure {
    failure() = default;
    failure(failure_kind what, std::string file = {}, std::int64_t at = 0)
        : kind(what), name(std::move(file)), offset(at) {}

    failure_kind kind = failure_kind::none;
    std::string name;          // the file it is about
    std::int64_t offset = 0;   // of the packet, or the bytes read
    std::int64_t bank = 0;
    std::int64_t size = 0;     // a packet's image size, or its length field

    explicit operator bool() const { return kind != failure_kind::none; }
};

// Prints the failure's texts, and the prompt where it has one; returns its status.
int report(const failure& what);

// For a run whose text is what it makes (a listing, the help screen, the
// version): success when all of it reached standard output, else the
// status of lost text.
int text_status();
