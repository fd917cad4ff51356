// Checks of a menu cartridge's chip images booted on the test-side C64:
// what the menu shows, what the keys select, and each entry started as
// its own hardware (a cartridge) or LOAD and RUN (a program) would start
// it. Each takes the pair of images (U4, U3), whoever made them, and
// gives "" when it holds, else what the C64 did instead, with the screen.
//
// The keys come as a user's: each chord (keys held together) for 60 ms,
// 240 ms apart, from a second after power-on, when the menu must be up.
#pragma once

#include <string>
#include <vector>

#include "c64_power_on.h"
#include "menu_image.h"

namespace menu_check {

using c64::bytes;

// A plan of key presses: each chord held for hold_ms, gap_ms after the
// last one's release the next; done_ms, the last one's release.
struct key_plan {
    std::vector<c64::key_press> keys;
    double done_ms = 0;
};
key_plan plan(const std::vector<std::vector<c64::key>>& chords, double from_ms = 1000, double hold_ms = 60,
              double gap_ms = 240);
// CRSR DOWN and SHIFT + CRSR DOWN (CRSR UP) as chords.
std::vector<c64::key> down();
std::vector<c64::key> up();

// A second after power-on: the title on the first line that is not blank,
// then the names one a line in order from the first, as many as there are
// or at least 16, the first in reverse and no other cell; display on,
// text mode with the character ROM, every character in a colour other
// than the background's.
std::string shows_menu(const bytes& u4, const bytes& u3, const std::string& title,
                       const std::vector<std::string>& names);

// After the keys, the same with the entry `selected` in reverse (the names
// shown a window of the list that holds it).
std::string selects(const bytes& u4, const bytes& u3, const std::string& title, const std::vector<std::string>& names,
                    const key_plan& keys, std::size_t selected);

// Entry `index` of `count`, reached with CRSR DOWN and started with RETURN
// (for count 1, nothing pressed: it must start within a second), runs as
// `expected` says: a cartridge in its mode, seeing exactly its own bytes
// ($FF where it has none), with the CPU port's direction register 0; a
// program in RAM at its load address with BASIC's pointers, vectors and
// memory top, $BA = 8, the cartridge off, $01 = $37, display on and
// interrupts on, at $0801 at NEWSTT with TXTPTR $0800, elsewhere at its
// load address.
std::string starts(const bytes& u4, const bytes& u3, std::size_t count, std::size_t index,
                   const menu_image::entry& expected);

// RUN/STOP held at power-on: within a second BASIC's READY as without a
// cartridge, 38911 bytes free (memory $0801-$9FFF).
std::string run_stop_starts_basic(const bytes& u4, const bytes& u3);

}  // namespace menu_check
