// Checks of a menu cartridge's chip images booted on the test-side C64:
// what the menu shows, what the keys select, and each entry started as
// its own hardware (a cartridge) or LOAD and RUN or SYS (a program) would
// start it. Each takes the pair of images (U4, U3), whoever made them, and
// gives "" when it holds, else what the C64 did instead, with the screen.
//
// The menu's screen: the title on line 0 from column 2; 20 rows from line
// 2, each an entry's name from column 2 and its kind's word (8K, 16K, ULT,
// PRG) from column 35, the selected row reversed from column 1 to 38;
// when there are more entries than rows, line 23 says which it shows
// ("21-40 OF 120"); line 24 names the keys.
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
    std::vector<double> restore_ms;
    double done_ms = 0;
};
key_plan plan(const std::vector<std::vector<c64::key>>& chords, double from_ms = 1000, double hold_ms = 60,
              double gap_ms = 240);
// CRSR DOWN, SHIFT + CRSR DOWN (CRSR UP), CRSR RIGHT, SHIFT + CRSR RIGHT
// (CRSR LEFT) and HOME as chords.
std::vector<c64::key> down();
std::vector<c64::key> up();
std::vector<c64::key> right();
std::vector<c64::key> left();
std::vector<c64::key> home();

// What the menu must show of an entry: its name (PETSCII, as the screen
// reads back: £, ↑ and ← as \, ^ and _) and its kind.
struct shown_entry {
    std::string name;
    menu_image::kind type;
};
std::vector<shown_entry> shown_entries(const std::vector<menu_image::entry>& in_menu_order);

// At `at_ms` after power-on (a second by default): the title, the rows
// from the first entry, the first in reverse and no other cell, the lines
// below; display on, text mode with the character ROM, every character in
// a colour other than the background's.
std::string shows_menu(const bytes& u4, const bytes& u3, const std::string& title,
                       const std::vector<shown_entry>& entries, double at_ms = 1000);

// After the keys, the same with the entry `selected` in reverse (the rows
// a window of the entries that holds it).
std::string selects(const bytes& u4, const bytes& u3, const std::string& title,
                    const std::vector<shown_entry>& entries, const key_plan& keys, std::size_t selected);

// Entry `index` of `count` (in the menu's order), reached with CRSR DOWN
// and started with RETURN (for count 1, nothing pressed: it must start
// within a second), runs as `expected` says: a cartridge in its mode,
// seeing exactly its own bytes ($FF where it has none), with the machine
// as power-on leaves it (the CPU port's direction register and latch 0,
// the VIC's registers and the CIAs' ports 0, the registers as the reset
// leaves them); a program in RAM at its load address with BASIC's
// pointers, vectors and memory top, $BA = 8, the cartridge off, $01 =
// $37, display on and interrupts on, at $0801 at NEWSTT with TXTPTR
// $0800, elsewhere at its load address with A, X, Y and P as SYS loads
// them from $030C-$030F.
std::string starts(const bytes& u4, const bytes& u3, std::size_t count, std::size_t index,
                   const menu_image::entry& expected);

// Entry `index` of `count`, a program not at $0801 that ends with RTS,
// started so: its RTS ends at BASIC's READY with the stack as BASIC's cold
// start leaves it, the program and BASIC's state as `starts` says.
std::string returns_to_ready(const bytes& u4, const bytes& u3, std::size_t count, std::size_t index,
                             const menu_image::entry& expected);

// RUN/STOP held at power-on, or (at_menu) pressed at the menu: within a
// second BASIC's READY as without a cartridge, 38911 bytes free (memory
// $0801-$9FFF), the CPU port as BASIC's set-up leaves it.
std::string run_stop_starts_basic(const bytes& u4, const bytes& u3, bool at_menu = false);

}  // namespace menu_check
