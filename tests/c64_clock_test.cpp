// The test-side C64's clock and the chips the menu cartridge's code uses:
// cycles per instruction with their page and branch penalties, the raster
// line from the cycles, the keyboard matrix through CIA 1, the VIC's view
// of memory through CIA 2, and the KERNAL's and BASIC's routines as this
// C64 stands in for them.

#include <array>

#include <gtest/gtest.h>

#include "c64_machine.h"
#include "c64_rom_calls.h"
#include "c64_screen.h"
#include "case_table.h"

namespace {

// A plain 64K of RAM with no chips or memory map, so the count for an instruction depends only on
// the CPU and the case.
struct flat_memory : c64::bus {
    std::array<unsigned char, 0x10000> cells{};
    unsigned char read(std::uint16_t address) override { return cells[address]; }
    void write(std::uint16_t address, unsigned char value) override { cells[address] = value; }
};

struct cycle_case {
    const char* name;
    std::uint16_t at;  // where the instruction is
    std::vector<unsigned char> code;
    unsigned char x;
    unsigned char y;
    // Loaded into P before the step, with the unused bit added. Only the branch cases depend on
    // it: Z set makes BNE fall through and BEQ branch.
    unsigned char flags;
    unsigned expected;
};

constexpr unsigned char Z = c64::flag::zero;

// Indexed reads pay one cycle when the sum changes the high byte: $3000 + $FF = $30FF stays in the
// page, $3001 + $FF = $3100 leaves it. Branches count from the next instruction: at $02F0 that is
// $02F2, and + $10 gives $0302, so 2 + 1 taken + 1 crossed = 4.
const std::vector<cycle_case> cycle_cases = {
    {"lda immediate", 0x0200, {0xA9, 0x01}, 0, 0, 0, 2},
    {"lda zero page", 0x0200, {0xA5, 0x10}, 0, 0, 0, 3},
    {"lda absolute x in the page", 0x0200, {0xBD, 0x00, 0x30}, 0xFF, 0, 0, 4},
    {"lda absolute x across a page", 0x0200, {0xBD, 0x01, 0x30}, 0xFF, 0, 0, 5},
    {"lda absolute y across a page", 0x0200, {0xB9, 0x80, 0x30}, 0, 0x80, 0, 5},
    {"sta absolute x across a page has no penalty", 0x0200, {0x9D, 0x01, 0x30}, 0xFF, 0, 0, 5},
    {"lda indirect y across a page", 0x0200, {0xB1, 0x10}, 0, 0xFF, 0, 6},
    {"sta indirect y", 0x0200, {0x91, 0x10}, 0, 0, 0, 6},
    {"lda indirect x", 0x0200, {0xA1, 0x10}, 0, 0, 0, 6},
    {"inc absolute x", 0x0200, {0xFE, 0x00, 0x30}, 0, 0, 0, 7},
    {"asl zero page", 0x0200, {0x06, 0x10}, 0, 0, 0, 5},
    {"asl accumulator", 0x0200, {0x0A}, 0, 0, 0, 2},
    {"bne not taken", 0x0200, {0xD0, 0x10}, 0, 0, Z, 2},
    {"bne taken", 0x0200, {0xD0, 0x10}, 0, 0, 0, 3},
    {"bne taken across a page", 0x02F0, {0xD0, 0x10}, 0, 0, 0, 4},
    {"beq taken backwards across a page", 0x0200, {0xF0, 0xF0}, 0, 0, Z, 4},
    {"jmp absolute", 0x0200, {0x4C, 0x00, 0x30}, 0, 0, 0, 3},
    {"jmp indirect", 0x0200, {0x6C, 0x00, 0x30}, 0, 0, 0, 5},
    {"jsr", 0x0200, {0x20, 0x00, 0x30}, 0, 0, 0, 6},
    {"rts", 0x0200, {0x60}, 0, 0, 0, 6},
    {"pha", 0x0200, {0x48}, 0, 0, 0, 3},
    {"pla", 0x0200, {0x68}, 0, 0, 0, 4},
    {"brk", 0x0200, {0x00}, 0, 0, 0, 7},
};

void counts_as_a_6502_takes_them(const cycle_case& c)
{
    flat_memory memory;
    std::copy(c.code.begin(), c.code.end(), memory.cells.begin() + c.at);
    // Low byte first. The pointer must end in at least $01 for Y = $FF to carry into the next
    // page.
    memory.cells[0x10] = 0x01;  // ($10) = $3001
    memory.cells[0x11] = 0x30;
    c64::cpu6502 cpu(memory);
    cpu.r.pc = c.at;
    cpu.r.x = c.x;
    cpu.r.y = c.y;
    cpu.r.p = (unsigned char)(c.flags | c64::flag::unused);
    // Starts above zero so the check shows that step() adds to the count instead of replacing it.
    cpu.cycles = 100;
    ASSERT_TRUE(cpu.step());
    EXPECT_EQ(cpu.cycles, 100u + c.expected);
}

// The initializer does the registering before main runs. It has to stay below cycle_cases, since
// objects in one file are initialized in the order they are defined.
const bool registered = register_named<cycle_case>("instructions/clock_cycles", "counts_as_a_6502_takes_them",
                                                    cycle_cases, counts_as_a_6502_takes_them);

TEST(c64_clock, the_raster_line_follows_the_cycles)
{
    c64::machine m({}, {});
    m.set_clock(63 * 250 + 62);
    EXPECT_EQ(m.peek(0xD012), 250);
    EXPECT_EQ(m.peek(0xD011) & 0x80, 0);
    m.set_clock(63 * 300);
    EXPECT_EQ(m.peek(0xD012), 300 - 256);
    EXPECT_EQ(m.peek(0xD011) & 0x80, 0x80);
    m.set_clock(63 * (312 * 5 + 7));
    EXPECT_EQ(m.peek(0xD012), 7) << "312 lines a frame";
    m.write(0xD011, 0x1B);
    EXPECT_EQ(m.peek(0xD011), 0x1B);
    EXPECT_EQ(m.vic_register(0x11), 0x1B);
}

TEST(c64_clock, a_held_key_reads_in_its_column_and_row_while_held)
{
    c64::machine m({}, {});
    m.write(0xDC02, 0xFF);
    m.write(0xDC03, 0x00);
    // The start cycle counts as held and the end cycle does not, as the reads at 999, 1000 and
    // 2000 show.
    m.hold(c64::keys::crsr_down, 1000, 2000);
    m.hold(c64::keys::left_shift, 1500, 2000);
    m.write(0xDC00, 0xFE);  // column 0
    m.set_clock(999);
    EXPECT_EQ(m.peek(0xDC01), 0xFF) << "not yet";
    m.set_clock(1000);
    // Lines are active low: row 7 pulls bit 7 down, leaving $7F.
    EXPECT_EQ(m.peek(0xDC01), 0x7F);
    m.write(0xDC00, 0xFD);  // column 1
    EXPECT_EQ(m.peek(0xDC01), 0xFF);
    m.set_clock(1500);
    EXPECT_EQ(m.peek(0xDC01), 0x7F);
    // Both keys are down now, but they share row 7, so one bit is low.
    m.write(0xDC00, 0x00);  // every column
    EXPECT_EQ(m.peek(0xDC01), 0x7F);
    m.set_clock(2000);
    EXPECT_EQ(m.peek(0xDC01), 0xFF) << "released";
    m.write(0xDC02, 0x00);  // columns as inputs: none driven low
    // Back to a time when both keys are held, so only the port direction can explain $FF.
    m.set_clock(1500);
    EXPECT_EQ(m.peek(0xDC01), 0xFF);
}

TEST(c64_clock, the_screen_is_where_d018_and_cia_2_put_it)
{
    c64::machine m({}, {});
    // The cartridge off (all RAM), the screen at $0400 and "A", reversed "B" there.
    c64::write_each(m, {{0xDE02, 0x04}, {0x0001, 0x37}, {0x0000, 0x2F}, {0xD018, 0x14}, {0x0400, 0x01}, {0x0401, 0x82},
                        {0xD801, 0x07}});
    c64::screen_view screen = c64::read_screen(m);
    // Screen code $01 is A. $82 is $02, B, with bit 7 for reverse. The untouched third cell is 0,
    // which shows as @.
    EXPECT_EQ(screen.lines[0].substr(0, 3), "AB@");
    EXPECT_FALSE(screen.reversed[0][0]);
    EXPECT_TRUE(screen.reversed[0][1]);
    EXPECT_EQ(screen.colours[0][1], 0x07);
    EXPECT_EQ(m.vic_at(0x1000), c64::source::charset);
    m.write(0xDD02, 0x03);
    // The bank bits are inverted: 3 - 2 = 1. $D018 still puts the screen $0400 into the bank,
    // hence $4400.
    m.write(0xDD00, 0x02);  // the VIC's bank 1: $4000-$7FFF, no character ROM
    m.write(0x4400, 0x03);
    EXPECT_EQ(m.vic_bank_base(), 0x4000);
    EXPECT_EQ(c64::read_screen(m).lines[0][0], 'C');
    EXPECT_EQ(m.vic_at(0x1000), c64::source::ram);
    m.write(0xDE02, 0x05);
    EXPECT_EQ(m.vic_at(0x3000), c64::source::romh) << "Ultimax mode";
}

// RAMTAS finds the top of memory below the first ROM that shows.
TEST(c64_clock, ramtas_finds_the_top_of_memory)
{
    // $04 turns the cartridge off, so BASIC at $A000 is the first ROM. $06 is 8K mode, with ROML
    // at $8000.
    for (auto [control, top] : {std::pair<unsigned char, unsigned>{0x04, 0xA000}, {0x06, 0x8000}}) {
        c64::machine m({0x00}, {});
        c64::write_each(m, {{0x0001, 0x37}, {0x0000, 0x2F}, {0xDE02, control}, {0x00BA, 8}, {0x0400, 0x55}});
        c64::registers r;
        r.pc = c64::rom::ramtas;
        // A return pulls from $01FE, then $01FF, and adds one to the address.
        r.s = 0xFD;
        m.write(0x01FE, 0x11);  // the JSR's return address less one: $2211
        m.write(0x01FF, 0x22);
        ASSERT_EQ(c64::call_rom(m, r), c64::rom_outcome::returned);
        EXPECT_EQ(r.pc, 0x2212);
        EXPECT_EQ(m.ram(0x0283) | m.ram(0x0284) << 8, top);
        EXPECT_EQ(m.ram(0x00BA), 0) << "zero page cleared";
        EXPECT_EQ(m.ram(0x0400), 0x55) << "RAM tested, not changed";
    }
}

TEST(c64_clock, an_unknown_rom_routine_is_not_run)
{
    c64::machine m({}, {});
    c64::registers r;
    r.pc = 0xFFD2;
    EXPECT_EQ(c64::call_rom(m, r), c64::rom_outcome::unknown);
    // The program counter stays put, so a caller can still see which routine was asked for.
    EXPECT_EQ(r.pc, 0xFFD2);
}

}  // namespace
