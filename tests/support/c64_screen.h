// The text screen as the test-side C64's VIC shows it: 25 lines of 40
// cells at the screen base that $D018 and CIA 2's bank give, each cell's
// character (the screen code as ASCII), whether it is reversed, and its
// colour from colour RAM.
#pragma once

#include <string>
#include <vector>

#include "c64_machine.h"

namespace c64 {

constexpr unsigned screen_columns = 40;
constexpr unsigned screen_lines = 25;

struct screen_view {
    std::vector<std::string> lines;
    std::vector<std::vector<bool>> reversed;
    std::vector<std::vector<unsigned char>> colours;
};

screen_view read_screen(const machine& m);

// The screen as lines of text, reversed cells between [ and ] marks: for
// a failure's message and a picture of the menu.
std::string picture(const screen_view& screen);

// The character a screen code shows with the upper case set, as ASCII:
// @, A-Z, [, ], space, digits and signs as themselves, £, ↑ and ← as the
// \, ^ and _ of their PETSCII codes, anything else ~.
char character_of(unsigned char screen_code);

}  // namespace c64
