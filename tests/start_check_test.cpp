// The start check alone: which line it gives for the bytes that packets
// wrote into each chip and the reset vector at U3 $1FFC, at the edges of
// ROML ($8000-$9FFF, U4 bank 0) and ROMH ($E000-$FFFF, U3 bank 0), and for
// a vector that points at a byte written as $FF, erased flash.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "case_table.h"
#include "easyflash/start_check.h"
#include "easyflash/written_map.h"

namespace {

using span = std::pair<std::int64_t, std::int64_t>;  // bytes from first to one past last

// One row of the table: the spans marked as written in each chip, the vector and the exact line
// expected. The spans are offsets into a chip, not CPU addresses, so $2000 is the first byte of
// bank 1.
struct start_case {
    std::string name;
    std::vector<span> u4;
    std::vector<span> u3;
    // Empty leaves the vector's two bytes as erase() left them; a value is stored in U3 even when
    // no span of `u3` covers $1FFC-$1FFD.
    std::optional<unsigned> vector;
    std::string line;
    int target_byte = 0xEA;  // what the packets wrote where the vector points
};

// Shared tail of the refusals. It has to stand above the strings built from it, since globals of
// one file are initialised in order.
const std::string wont = ": an EasyFlash will not start this cartridge.";
const std::string no_vector = "Start: no reset vector at U3 $01FFC" + wont;

std::string starts(const std::string& vector, const std::string& chip)
{
    return "Start: reset vector $" + vector + ", in " + chip + " bank 0: an EasyFlash starts this cartridge.";
}

std::string blank(const std::string& vector)
{
    return "Start: reset vector $" + vector + " points to a blank byte" + wont;
}

std::string outside(const std::string& vector)
{
    return "Start: reset vector $" + vector + " points outside the cartridge" + wont;
}

const span u4_bank0 = {0, 0x2000};
const span u3_bank0 = {0, 0x2000};

// Most rows sit in pairs around an edge: $9FFF is the last byte of ROML and $A000 is outside, even
// with U4 bank 1 written. Rows that leave out `target_byte` get $EA.
std::vector<start_case> cases()
{
    return {
        {"no vector", {u4_bank0}, {{0, 0x1FFC}}, std::nullopt, no_vector},
        {"nothing written", {}, {}, std::nullopt, no_vector},
        {"ROMH first byte", {}, {u3_bank0}, 0xE000, starts("E000", "U3")},
        {"ROMH last byte", {}, {{0x1FFC, 0x2000}}, 0xFFFF, starts("FFFF", "U3")},
        {"ROMH byte blank", {}, {{0x1FFC, 0x1FFE}}, 0xE000, blank("E000")},
        {"ROMH byte only in U4", {u4_bank0}, {{0x1FFC, 0x1FFE}}, 0xE000, blank("E000")},
        {"ROMH byte in U3 bank 1 only", {}, {{0x2000, 0x4000}, {0x1FFC, 0x1FFE}}, 0xE000, blank("E000")},
        {"ROML first byte", {{0, 1}}, {u3_bank0}, 0x8000, starts("8000", "U4")},
        {"ROML last byte", {{0x1FFF, 0x2000}}, {u3_bank0}, 0x9FFF, starts("9FFF", "U4")},
        {"ROML byte blank", {{0, 0x1FFF}}, {u3_bank0}, 0x9FFF, blank("9FFF")},
        {"ROML byte only in U3", {}, {u3_bank0}, 0x8000, blank("8000")},
        {"ROML byte in U4 bank 1 only", {{0x2000, 0x4000}}, {u3_bank0}, 0x8000, blank("8000")},
        {"below ROML", {u4_bank0}, {u3_bank0}, 0x7FFF, outside("7FFF")},
        {"above ROML", {u4_bank0, {0x2000, 0x4000}}, {u3_bank0}, 0xA000, outside("A000")},
        {"below ROMH", {u4_bank0}, {u3_bank0}, 0xDFFF, outside("DFFF")},
        {"zero", {u4_bank0}, {u3_bank0}, 0x0000, outside("0000")},
        {"BASIC start", {u4_bank0}, {u3_bank0}, 0x0801, outside("0801")},
        {"hex digits in upper case", {}, {u3_bank0}, 0xEABC, starts("EABC", "U3")},
        {"ROMH byte written as FF", {}, {u3_bank0}, 0xF0F4, blank("F0F4"), 0xFF},
        {"ROML byte written as FF", {u4_bank0}, {u3_bank0}, 0x8000, blank("8000"), 0xFF},
        {"ROMH byte written as 00", {}, {u3_bank0}, 0xE000, starts("E000", "U3"), 0x00},
        {"vector only half written", {}, {{0x1FFC, 0x1FFD}, {0, 0x100}}, 0xE000, no_vector},
    };
}

// Builds the images and the written maps side by side, since the check takes both, then compares
// the whole line.
void gives_its_line(const start_case& c)
{
    auto images = std::make_unique<chip_images>();
    erase(*images);
    written_map u4, u3;
    for (const span& s : c.u4) {
        u4.mark(s.first, s.second);
        std::fill(images->u4 + s.first, images->u4 + s.second, 0xEA);
    }
    for (const span& s : c.u3) {
        u3.mark(s.first, s.second);
        std::fill(images->u3 + s.first, images->u3 + s.second, 0xEA);
    }
    // Stores the target byte and the vector without marking them, so a row can have a byte in the
    // image that its map calls unwritten. "ROMH byte blank" has $EA at $E000 and still expects a
    // blank byte.
    if (c.vector) {
        bool romh = *c.vector >= 0xE000;
        // Below $8000 the unsigned subtraction wraps to a huge number, so the one test below also
        // keeps $7FFF or $0000 from writing outside the chip. $DFFF gives $5FFF and is skipped
        // too.
        unsigned at = *c.vector - (romh ? 0xE000 : 0x8000);
        if (at < 0x2000)
            (romh ? images->u3 : images->u4)[at] = (unsigned char)c.target_byte;
        // Low byte first, as the 6502 reads it: $E000 is stored as $00, $E0.
        images->u3[0x1FFC] = (unsigned char)(*c.vector & 0xFF);
        images->u3[0x1FFD] = (unsigned char)(*c.vector >> 8);
    }
    EXPECT_EQ(start_line(check_start(*images, u4, u3)), c.line);
}

TEST(start_check_of_kind, a_cartridge_that_the_kernal_starts_has_no_easyflash_vector)
{
    EXPECT_EQ(start_line(no_easyflash_vector("Ocean cartridge")),
              "Start: Ocean cartridge, no EasyFlash reset vector" + wont);
}

// Runs while globals are initialised, before main, so it must stay below the strings that cases()
// uses.
const bool registered = register_named<start_case>("lines/start_check", "gives_its_line", cases(), gives_its_line);

}  // namespace
