/*
 * Turns the VIC's view of screen memory into text, reverse flags and colours, and prints the first
 * two as a framed picture. The three lists are filled in step, so one line and column finds the
 * same cell in each, and picture depends on that.
 */
#include "c64_screen.h"

namespace c64 {

char character_of(unsigned char screen_code)
{
    // Bit 7 only reverses the cell: $01 and $81 both give A.
    const unsigned code = screen_code & 0x7F;
    if (code == 0)
        return '@';
    if (code <= 26)
        return char('A' + code - 1);
    if (code >= 27 && code <= 31)
        return "[\\]^_"[code - 27];  // [, £, ], ↑ and ← where PETSCII has them
    if (code >= 0x20 && code <= 0x3F)
        return char(code);
    return '~';
}

screen_view read_screen(const machine& m)
{
    screen_view view;
    // The upper four bits count in KiB within the VIC's bank: $14 gives $0400. vic_peek adds the
    // bank's base.
    const std::uint16_t base = std::uint16_t((m.vic_register(0x18) >> 4) * 0x400);
    for (unsigned line = 0; line < screen_lines; ++line) {
        std::string text;
        std::vector<bool> reversed;
        std::vector<unsigned char> colours;
        for (unsigned column = 0; column < screen_columns; ++column) {
            const unsigned cell = line * screen_columns + column;
            const unsigned char code = m.vic_peek(std::uint16_t(base + cell));
            text += character_of(code);
            reversed.push_back((code & 0x80) != 0);
            colours.push_back(m.colour(cell));
        }
        view.lines.push_back(text);
        view.reversed.push_back(reversed);
        view.colours.push_back(colours);
    }
    return view;
}

std::string picture(const screen_view& screen)
{
    std::string text;
    for (unsigned line = 0; line < screen.lines.size(); ++line) {
        std::string shown;
        bool in_reverse = false;
        for (unsigned column = 0; column < screen.lines[line].size(); ++column) {
            const bool reversed = screen.reversed[line][column];
            // A mark is added only where the state changes, so a reversed B between A and C prints
            // as A[B]C.
            if (reversed != in_reverse)
                shown += reversed ? '[' : ']';
            in_reverse = reversed;
            shown += screen.lines[line][column];
        }
        // Each line starts unreversed, so a run that reaches the edge is closed here.
        if (in_reverse)
            shown += ']';
        text += "|" + shown + "|\n";
    }
    return text;
}

}  // namespace c64
