// A 6502 as in the C64's 6510, for the tests: the documented instructions,
// one at a time, against a bus, with the cycles each takes (a page crossed
// by an indexed read and a branch taken, and its page crossed, cost one
// more each). There is an NMI line (RESTORE) but no IRQ line (BRK only),
// and no dummy bus access; the bus sees each access at the instruction's first cycle. Decimal mode ADC and SBC work as
// on the NMOS chip: the result in BCD; for ADC, N and V from the sum after
// the low digit's correction and Z from the binary sum; for SBC, every flag
// from the binary difference.
#pragma once

#include <cstdint>

namespace c64 {

class bus {
public:
    virtual unsigned char read(std::uint16_t address) = 0;
    virtual void write(std::uint16_t address, unsigned char value) = 0;

protected:
    ~bus() = default;
};

namespace flag {
constexpr unsigned char carry = 0x01;
constexpr unsigned char zero = 0x02;
constexpr unsigned char interrupt = 0x04;
constexpr unsigned char decimal = 0x08;
constexpr unsigned char brk = 0x10;      // only in the copy that BRK and PHP push
constexpr unsigned char unused = 0x20;   // always 1
constexpr unsigned char overflow = 0x40;
constexpr unsigned char negative = 0x80;
}  // namespace flag

struct registers {
    unsigned char a = 0;
    unsigned char x = 0;
    unsigned char y = 0;
    unsigned char s = 0;  // at power-on; reset leaves it at $FD
    unsigned char p = flag::unused | flag::interrupt;
    std::uint16_t pc = 0;
};

class cpu6502 {
public:
    explicit cpu6502(bus& memory) : memory_(memory) {}

    // As the reset line does: I set, S three lower, PC from $FFFC-$FFFD.
    void reset();

    // As the NMI line's edge does between two instructions: PC and P (B
    // clear) pushed, I set, PC from $FFFA-$FFFB; 7 cycles.
    void nmi();

    // Runs the instruction at PC. False, and nothing changed, when its
    // opcode is not a documented one.
    bool step();

    registers r;
    // Cycles since power-on: each step adds its instruction's.
    std::uint64_t cycles = 0;

private:
    bus& memory_;
};

}  // namespace c64
