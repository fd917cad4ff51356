// What made a job fail: its kind and the facts its text needs. A phase
// returns one; the driver prints it from the one table of failure texts.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/facts.h"

enum class failure_kind {
    none,
    first_opening,      // the input is no file, or cannot be opened
    second_opening,     // the input cannot be opened for reading
    signature,          // no "C64 CARTRIDGE   " at the start
    u4_output,          // the U4 image cannot be created or written
    u3_output,
    no_packet,          // no "CHIP" before the end of the input
    packet_cut_short,
    packet_too_large,   // the packet does not fit the chip
    packet_too_long,    // the data reach past the packet's length field
    unclaimed_bytes,    // room for a damaged packet before a packet
    packet_conflict,    // a packet writes other bytes where an earlier one wrote
    chip_input,         // a join's chip image cannot be opened or read
    chip_too_large,
    blank_chips,
    output_exists,      // the join never replaces a file
    cartridge_output,
    output_shared,      // another job of the run reads or writes it
    start_up_kind,      // no start-up code for this kind of cartridge
    start_up_packet,    // a packet that does not fill one bank the way start-up code needs
    start_up_place,     // the cartridge writes where the start-up code goes
    start_up_vector,    // left as it is, the cartridge would not start
    switches_apart,     // switches after the names that do not go together
    words_after_menu,   // words after -m and its name other than -p
    console_lost,       // the text that is the product could not be written
    menu_neither,       // a menu's file that is no cartridge and no program
    menu_easyflash,     // an EasyFlash cartridge needs the chips to itself
    menu_ocean,
    menu_cartridge_kind,
    menu_packet,        // a packet outside what its kind of cartridge shows in bank 0
    menu_packet_twice,  // a packet that writes bytes an earlier one wrote
    menu_no_vector,     // an Ultimax cartridge without its reset vector
    menu_blank_vector,  // an Ultimax cartridge whose reset vector points at no code
    menu_vector_outside,
    menu_program_empty,
    menu_program_place, // a program outside $0801-$CFFF
    menu_unfit,         // files of a menu that cannot go in, each already named
    menu_too_many,      // more entries than a menu holds
    menu_banks,         // more banks than the chips have beside the menu's
    count_
};

struct [[nodiscard]] failure {
    failure() = default;
    failure(failure_kind what, std::string file = {}, std::int64_t at = 0) : kind(what)
    {
        about.name = std::move(file);
        about.offset = at;
    }

    failure_kind kind = failure_kind::none;
    facts about;

    explicit operator bool() const { return kind != failure_kind::none; }
};
