// The test-side 6502: one row per instruction behaviour that a model gets
// wrong easily (ADC/SBC flags in binary and decimal mode, CMP, BIT, branches
// across a page, JMP ($xxFF), the stack, zero-page wrap-around), each run
// from a flat 64 KiB of RAM and compared register by register.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_table.h"
#include "cpu6502.h"

namespace {

// The flags by their letters.
constexpr unsigned char N = c64::flag::negative, V = c64::flag::overflow, D = c64::flag::decimal,
                        Z = c64::flag::zero, C = c64::flag::carry;
constexpr unsigned char unused = c64::flag::unused;

struct flat_memory : c64::bus {
    std::array<unsigned char, 0x10000> cells{};
    unsigned char read(std::uint16_t address) override { return cells[address]; }
    void write(std::uint16_t address, unsigned char value) override { cells[address] = value; }
};

struct poke {
    std::uint16_t address;
    unsigned char value;
};

c64::registers cpu(unsigned char a, unsigned char x, unsigned char y, unsigned char p, unsigned char s, std::uint16_t pc)
{
    c64::registers r;
    r.a = a, r.x = x, r.y = y, r.p = (unsigned char)(p | unused), r.s = s, r.pc = pc;
    return r;
}

std::string shown(const c64::registers& r)
{
    char text[80];
    std::string p;
    for (int bit = 7; bit >= 0; --bit)
        p += (r.p >> bit & 1) ? "NV1BDIZC"[7 - bit] : '.';
    std::snprintf(text, sizeof text, "A=%02X X=%02X Y=%02X S=%02X P=%s PC=%04X", r.a, r.x, r.y, r.s, p.c_str(), r.pc);
    return text;
}

struct instruction_case {
    const char* name;
    std::uint16_t at;  // where the program is; PC starts there
    std::vector<unsigned char> program;
    c64::registers before;  // its PC is `at`
    std::vector<poke> memory;
    int steps;
    c64::registers after;
    std::vector<poke> expected;
};

const std::vector<instruction_case> instruction_cases = {
    // ADC and SBC, binary: carry in and out, signed overflow.
    {"adc signed overflow", 0x0200, {0x69, 0x50}, cpu(0x50, 0, 0, 0, 0xFF, 0), {}, 1, cpu(0xA0, 0, 0, N | V, 0xFF, 0x0202), {}},
    {"adc carry in and out", 0x0200, {0x69, 0x00}, cpu(0xFF, 0, 0, C, 0xFF, 0), {}, 1, cpu(0x00, 0, 0, Z | C, 0xFF, 0x0202), {}},
    {"adc two negatives", 0x0200, {0x69, 0x80}, cpu(0x80, 0, 0, 0, 0xFF, 0), {}, 1, cpu(0x00, 0, 0, V | Z | C, 0xFF, 0x0202), {}},
    {"sbc borrow", 0x0200, {0xE9, 0x00}, cpu(0x00, 0, 0, 0, 0xFF, 0), {}, 1, cpu(0xFF, 0, 0, N, 0xFF, 0x0202), {}},
    {"sbc signed overflow", 0x0200, {0xE9, 0xB0}, cpu(0x50, 0, 0, C, 0xFF, 0), {}, 1, cpu(0xA0, 0, 0, N | V, 0xFF, 0x0202), {}},
    // Decimal mode: NMOS flags (ADC: N from the corrected sum, Z binary).
    {"adc decimal", 0x0200, {0x69, 0x28}, cpu(0x19, 0, 0, D, 0xFF, 0), {}, 1, cpu(0x47, 0, 0, D, 0xFF, 0x0202), {}},
    {"adc decimal carry", 0x0200, {0x69, 0x01}, cpu(0x99, 0, 0, D, 0xFF, 0), {}, 1, cpu(0x00, 0, 0, N | D | C, 0xFF, 0x0202), {}},
    {"sbc decimal", 0x0200, {0xE9, 0x13}, cpu(0x42, 0, 0, D | C, 0xFF, 0), {}, 1, cpu(0x29, 0, 0, D | C, 0xFF, 0x0202), {}},
    {"sbc decimal borrow", 0x0200, {0xE9, 0x01}, cpu(0x00, 0, 0, D | C, 0xFF, 0), {}, 1, cpu(0x99, 0, 0, N | D, 0xFF, 0x0202), {}},
    // Comparisons are unsigned; N is bit 7 of the difference.
    {"cmp less", 0x0200, {0xC9, 0x41}, cpu(0x40, 0, 0, 0, 0xFF, 0), {}, 1, cpu(0x40, 0, 0, N, 0xFF, 0x0202), {}},
    {"cmp equal", 0x0200, {0xC9, 0x40}, cpu(0x40, 0, 0, N, 0xFF, 0), {}, 1, cpu(0x40, 0, 0, Z | C, 0xFF, 0x0202), {}},
    {"cpx unsigned", 0x0200, {0xE0, 0x7F}, cpu(0, 0x80, 0, 0, 0xFF, 0), {}, 1, cpu(0, 0x80, 0, C, 0xFF, 0x0202), {}},
    {"cpy zero page", 0x0200, {0xC4, 0x10}, cpu(0, 0, 0x05, C, 0xFF, 0), {{0x0010, 0x06}}, 1, cpu(0, 0, 0x05, N, 0xFF, 0x0202), {}},
    // BIT: Z from A AND M, N and V from M's bits 7 and 6.
    {"bit sets n v z", 0x0200, {0x24, 0x10}, cpu(0x01, 0, 0, 0, 0xFF, 0), {{0x0010, 0xC0}}, 1, cpu(0x01, 0, 0, N | V | Z, 0xFF, 0x0202), {}},
    {"bit clears n v z", 0x0200, {0x2C, 0x00, 0x03}, cpu(0xFF, 0, 0, N | V | Z, 0xFF, 0), {{0x0300, 0x01}}, 1, cpu(0xFF, 0, 0, 0, 0xFF, 0x0203), {}},
    // Branches: relative to the next instruction, across pages both ways.
    {"beq forward across page", 0x02FD, {0xF0, 0x10}, cpu(0, 0, 0, Z, 0xFF, 0), {}, 1, cpu(0, 0, 0, Z, 0xFF, 0x030F), {}},
    {"bne backward across page", 0x0300, {0xD0, 0xF0}, cpu(0, 0, 0, 0, 0xFF, 0), {}, 1, cpu(0, 0, 0, 0, 0xFF, 0x02F2), {}},
    {"bne not taken", 0x0300, {0xD0, 0xF0}, cpu(0, 0, 0, Z, 0xFF, 0), {}, 1, cpu(0, 0, 0, Z, 0xFF, 0x0302), {}},
    {"bcc bcs", 0x0200, {0x90, 0x02, 0xB0, 0x01}, cpu(0, 0, 0, C, 0xFF, 0), {}, 2, cpu(0, 0, 0, C, 0xFF, 0x0205), {}},
    {"bvs taken bmi not", 0x0200, {0x70, 0x01, 0xEA, 0x30, 0x10}, cpu(0, 0, 0, V, 0xFF, 0), {}, 2, cpu(0, 0, 0, V, 0xFF, 0x0205), {}},
    // JMP (ind): the pointer's high byte never leaves its page.
    {"jmp indirect", 0x0200, {0x6C, 0x80, 0x03}, cpu(0, 0, 0, 0, 0xFF, 0), {{0x0380, 0x34}, {0x0381, 0x12}}, 1, cpu(0, 0, 0, 0, 0xFF, 0x1234), {}},
    {"jmp indirect page wrap", 0x0200, {0x6C, 0xFF, 0x03}, cpu(0, 0, 0, 0, 0xFF, 0), {{0x03FF, 0x34}, {0x0300, 0x56}, {0x0400, 0x12}}, 1, cpu(0, 0, 0, 0, 0xFF, 0x5634), {}},
    // The stack: JSR pushes its own last byte, RTS adds one; B and bit 5
    // exist only in the pushed copy of P.
    {"jsr", 0x0200, {0x20, 0x00, 0x30}, cpu(0, 0, 0, 0, 0xFF, 0), {}, 1, cpu(0, 0, 0, 0, 0xFD, 0x3000), {{0x01FF, 0x02}, {0x01FE, 0x02}}},
    {"rts", 0x0200, {0x60}, cpu(0, 0, 0, 0, 0xFD, 0), {{0x01FE, 0x02}, {0x01FF, 0x12}}, 1, cpu(0, 0, 0, 0, 0xFF, 0x1203), {}},
    {"stack wraps in its page", 0x0200, {0x48}, cpu(0x77, 0, 0, 0, 0x00, 0), {}, 1, cpu(0x77, 0, 0, 0, 0xFF, 0x0201), {{0x0100, 0x77}}},
    {"php pushes b", 0x0200, {0x08}, cpu(0, 0, 0, C, 0xFF, 0), {}, 1, cpu(0, 0, 0, C, 0xFE, 0x0201), {{0x01FF, 0x31}}},
    {"plp drops b", 0x0200, {0x28}, cpu(0, 0, 0, 0, 0xFE, 0), {{0x01FF, 0xFF}}, 1, cpu(0, 0, 0, 0xEF, 0xFF, 0x0201), {}},
    {"pla sets flags", 0x0200, {0x68}, cpu(0, 0, 0, Z, 0xFE, 0), {{0x01FF, 0x80}}, 1, cpu(0x80, 0, 0, N, 0xFF, 0x0201), {}},
    {"brk then rti", 0x0200, {0x00, 0xEA}, cpu(0, 0, 0, C, 0xFF, 0), {{0xFFFE, 0x00}, {0xFFFF, 0x04}, {0x0400, 0x40}}, 2,
     cpu(0, 0, 0, C, 0xFF, 0x0202), {{0x01FF, 0x02}, {0x01FE, 0x02}, {0x01FD, 0x31}}},
    {"txs keeps flags", 0x0200, {0x9A}, cpu(0, 0x00, 0, 0, 0xFF, 0), {}, 1, cpu(0, 0x00, 0, 0, 0x00, 0x0201), {}},
    {"tsx sets flags", 0x0200, {0xBA}, cpu(0, 0, 0, 0, 0x80, 0), {}, 1, cpu(0, 0x80, 0, N, 0x80, 0x0201), {}},
    // Addresses: zero page stays in page 0, absolute,X wraps at $FFFF.
    {"zero page x wraps", 0x0200, {0xB5, 0xF0}, cpu(0, 0x20, 0, 0, 0xFF, 0), {{0x0010, 0x77}, {0x0110, 0x11}}, 1, cpu(0x77, 0x20, 0, 0, 0xFF, 0x0202), {}},
    {"indirect y pointer at ff", 0x0200, {0xB1, 0xFF}, cpu(0, 0, 0x01, 0, 0xFF, 0), {{0x00FF, 0x00}, {0x0000, 0x03}, {0x0100, 0x04}, {0x0301, 0x5A}}, 1,
     cpu(0x5A, 0, 0x01, 0, 0xFF, 0x0202), {}},
    {"indexed indirect wraps", 0x0200, {0xA1, 0xFE}, cpu(0, 0x01, 0, 0, 0xFF, 0), {{0x00FF, 0x01}, {0x0000, 0x03}, {0x0100, 0x04}, {0x0301, 0x80}}, 1,
     cpu(0x80, 0x01, 0, N, 0xFF, 0x0202), {}},
    {"absolute x wraps", 0x0200, {0xBD, 0xFF, 0xFF}, cpu(0, 0x02, 0, 0, 0xFF, 0), {{0x0001, 0x42}}, 1, cpu(0x42, 0x02, 0, 0, 0xFF, 0x0203), {}},
    {"sta absolute y keeps flags", 0x0200, {0x99, 0xF0, 0x02}, cpu(0x5A, 0, 0x20, N, 0xFF, 0), {}, 1, cpu(0x5A, 0, 0x20, N, 0xFF, 0x0203), {{0x0310, 0x5A}}},
    // Shifts and rotates through C; read-modify-write on memory.
    {"ror accumulator", 0x0200, {0x6A}, cpu(0x01, 0, 0, C, 0xFF, 0), {}, 1, cpu(0x80, 0, 0, N | C, 0xFF, 0x0201), {}},
    {"rol memory", 0x0200, {0x26, 0x10}, cpu(0, 0, 0, 0, 0xFF, 0), {{0x0010, 0x80}}, 1, cpu(0, 0, 0, Z | C, 0xFF, 0x0202), {{0x0010, 0x00}}},
    {"lsr clears n", 0x0200, {0x4A}, cpu(0x01, 0, 0, N, 0xFF, 0), {}, 1, cpu(0x00, 0, 0, Z | C, 0xFF, 0x0201), {}},
    {"asl absolute x", 0x0200, {0x1E, 0x00, 0x03}, cpu(0, 0x01, 0, 0, 0xFF, 0), {{0x0301, 0xC1}}, 1, cpu(0, 0x01, 0, N | C, 0xFF, 0x0203), {{0x0301, 0x82}}},
    {"dec wraps", 0x0200, {0xC6, 0x10}, cpu(0, 0, 0, 0, 0xFF, 0), {{0x0010, 0x00}}, 1, cpu(0, 0, 0, N, 0xFF, 0x0202), {{0x0010, 0xFF}}},
    {"inx wraps", 0x0200, {0xE8}, cpu(0, 0xFF, 0, 0, 0xFF, 0), {}, 1, cpu(0, 0x00, 0, Z, 0xFF, 0x0201), {}},
};

void runs_as_a_6502_does(const instruction_case& c)
{
    flat_memory memory;
    for (const poke& p : c.memory)
        memory.cells[p.address] = p.value;
    for (std::size_t i = 0; i < c.program.size(); ++i)
        memory.cells[std::uint16_t(c.at + i)] = c.program[i];
    c64::cpu6502 processor(memory);
    processor.r = c.before;
    processor.r.pc = c.at;
    for (int i = 0; i < c.steps; ++i)
        ASSERT_TRUE(processor.step()) << "step " << i;
    EXPECT_EQ(shown(processor.r), shown(c.after));
    for (const poke& p : c.expected)
        EXPECT_EQ(int(memory.cells[p.address]), int(p.value)) << "at " << std::hex << p.address;
}

const bool registered = register_named<instruction_case>("cpu6502/instruction", "runs_as_a_6502_does",
                                                          instruction_cases, runs_as_a_6502_does);

// The NMI line (RESTORE): between two instructions PC and P are pushed, B
// clear in the copy, I set, PC from $FFFA, 7 cycles; RTI returns with P as
// it was.
struct nmi_case {
    const char* name;
    unsigned char p;  // before the NMI
};

const std::vector<nmi_case> nmi_cases = {
    {"with interrupts on", C},
    {"with interrupts off and decimal mode", c64::flag::interrupt | D | N},
};

void takes_the_nmi(const nmi_case& c)
{
    flat_memory memory;
    memory.cells[0xFFFA] = 0x00;
    memory.cells[0xFFFB] = 0x90;
    memory.cells[0x9000] = 0x40;  // RTI
    c64::cpu6502 processor(memory);
    processor.r = cpu(0x11, 0x22, 0x33, c.p, 0xF0, 0x1234);
    processor.nmi();
    EXPECT_EQ(shown(processor.r), shown(cpu(0x11, 0x22, 0x33, c.p | c64::flag::interrupt, 0xED, 0x9000)));
    EXPECT_EQ(processor.cycles, 7u);
    EXPECT_EQ(int(memory.cells[0x01F0]), 0x12);
    EXPECT_EQ(int(memory.cells[0x01EF]), 0x34);
    EXPECT_EQ(int(memory.cells[0x01EE]), int(c.p | unused));
    ASSERT_TRUE(processor.step());
    EXPECT_EQ(shown(processor.r), shown(cpu(0x11, 0x22, 0x33, c.p, 0xF0, 0x1234)));
}

const bool nmi_registered = register_named<nmi_case>("cpu6502/nmi", "takes_the_nmi", nmi_cases, takes_the_nmi);

// Opcodes that do something on a real 6502 but are not documented: the
// model refuses each and leaves the CPU as it was.
class undocumented : public testing::TestWithParam<unsigned char> {};

TEST_P(undocumented, stops_the_cpu)
{
    flat_memory memory;
    memory.cells[0x0200] = GetParam();
    c64::cpu6502 processor(memory);
    const c64::registers before = cpu(0x11, 0x22, 0x33, C, 0xF0, 0x0200);
    processor.r = before;
    EXPECT_FALSE(processor.step());
    EXPECT_EQ(shown(processor.r), shown(before));
}

// JAM, ANC, a one-byte NOP, NOP #, LAX, SBC #, ISC abs,X, SHY.
INSTANTIATE_TEST_SUITE_P(cpu6502, undocumented, testing::Values(0x02, 0x0B, 0x1A, 0x80, 0xA7, 0xEB, 0xFF, 0x9C),
                         [](const testing::TestParamInfo<unsigned char>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "opcode_%02X", info.param);
                             return std::string(name);
                         });

}  // namespace
