/*
 * Carries out ROM routines as direct changes to memory and registers, chosen by the program
 * counter. Writes go through the machine, so they follow the memory map in force and may land in
 * I/O. The routines hand values on in RAM: ramtas leaves the memory limits at $0281-$0284,
 * basic_zero_page turns them into BASIC's pointers, and new_program and clear_variables build on
 * those, so their order matters.
 */
#include "c64_rom_calls.h"

namespace c64 {

const std::uint16_t kernal_vectors[16] = {0xEA31, 0xFE66, 0xFE47, 0xF34A, 0xF291, 0xF20E, 0xF250, 0xF333,
                                          0xF157, 0xF1CA, 0xF6ED, 0xF13E, 0xF32F, 0xFE66, 0xF4A5, 0xF5ED};
const std::uint16_t basic_vectors[6] = {0xE38B, 0xA483, 0xA57C, 0xA71A, 0xA7E4, 0xAE86};

namespace {

std::uint16_t word_at(const machine& m, std::uint16_t at)
{
    return std::uint16_t(m.peek(at) | m.peek(std::uint16_t(at + 1)) << 8);
}

void put_word(machine& m, std::uint16_t at, std::uint16_t value)
{
    m.write(at, (unsigned char)(value & 0xFF));
    m.write(std::uint16_t(at + 1), (unsigned char)(value >> 8));
}

void fill(machine& m, std::uint16_t from, std::uint16_t to, unsigned char value)
{
    // The end is inclusive, and the counter is wider than 16 bits so that a fill up to $FFFF would
    // end.
    for (unsigned at = from; at <= to; ++at)
        m.write(std::uint16_t(at), value);
}

void return_from(machine& m, registers& r)
{
    // Does what RTS does. JSR pushes the address of its own last byte, so a JSR at $8010 leaves
    // $8012 on the stack and the PC becomes $8013. The stack pointer wraps within page 1.
    r.s = std::uint8_t(r.s + 1);
    const unsigned low = m.peek(std::uint16_t(0x0100 | r.s));
    r.s = std::uint8_t(r.s + 1);
    const unsigned high = m.peek(std::uint16_t(0x0100 | r.s));
    r.pc = std::uint16_t((low | high << 8) + 1);
}

void ioinit(machine& m)
{
    // The order counts at the end: $01 gets its value before $00 makes its bits outputs. The other
    // way round, a port still holding 0 would pull LORAM, HIRAM and CHAREN low and map the ROMs
    // and I/O out for a moment.
    write_each(m, {{0xDC0D, 0x7F}, {0xDD0D, 0x7F}, {0xDC00, 0x7F}, {0xDC02, 0xFF}, {0xDC03, 0x00}, {0xDD00, 0x07},
                   {0xDD02, 0x3F}, {0x0001, 0xE7}, {0x0000, 0x2F}});
}

// The top of memory: the first address from $0400 up that is not RAM, as
// the test of each byte finds it.
void ramtas(machine& m)
{
    // Starts above the CPU port and stops at $0101, so a return address higher in the stack page
    // survives for return_from.
    fill(m, 0x0002, 0x0101, 0);
    fill(m, 0x0200, 0x03FF, 0);
    put_word(m, 0x00B2, 0x033C);
    // Only the map is asked, and no byte is changed. An 8K cartridge gives $8000; with no
    // cartridge and BASIC mapped it is $A000.
    unsigned top = 0x0400;
    while (top < 0x10000 && m.at(std::uint16_t(top)) == source::ram)
        ++top;
    put_word(m, 0x0283, std::uint16_t(top));
    put_word(m, 0x0281, 0x0800);
    m.write(0x0288, 0x04);
}

void restor(machine& m)
{
    for (unsigned i = 0; i < 16; ++i)
        put_word(m, std::uint16_t(0x0314 + 2 * i), kernal_vectors[i]);
}

void cint(machine& m)
{
    write_each(m, {{0xD011, 0x9B}, {0xD016, 0x08}, {0xD018, 0x14}, {0xD020, 0x0E}, {0xD021, 0x06}});
    // Relies on the page number that ramtas puts in $0288: 4 clears $0400-$07E7. If it were still
    // 0, the fill would overwrite the zero page and the stack.
    const std::uint16_t screen = std::uint16_t(m.peek(0x0288) << 8);
    fill(m, screen, std::uint16_t(screen + 999), 0x20);
    fill(m, 0xD800, 0xDBE7, 0x0E);
    m.write(0x0286, 0x0E);
    m.write(0x02A6, 0x01);  // PAL
}

void set_basic_vectors(machine& m)
{
    for (unsigned i = 0; i < 6; ++i)
        put_word(m, std::uint16_t(0x0300 + 2 * i), basic_vectors[i]);
}

// The bottom of memory gets a 0 and BASIC's text starts after it; the
// strings' and the variables' top is the top of memory.
void basic_zero_page(machine& m)
{
    // With ramtas's $0800 as the bottom, BASIC's text starts at $0801.
    const std::uint16_t bottom = word_at(m, 0x0281);
    const std::uint16_t top = word_at(m, 0x0283);
    m.write(bottom, 0);
    put_word(m, 0x002B, std::uint16_t(bottom + 1));
    put_word(m, 0x0037, top);
    put_word(m, 0x0033, top);
}

// CLR: no variables, arrays or strings, DATA from the start.
void clear_variables(machine& m)
{
    // Variables begin at this address too, so equal pointers mean that there are none, and no
    // arrays.
    const std::uint16_t end = word_at(m, 0x002D);
    put_word(m, 0x002F, end);
    put_word(m, 0x0031, end);
    put_word(m, 0x0033, word_at(m, 0x0037));
    put_word(m, 0x0041, std::uint16_t(word_at(m, 0x002B) - 1));
}

void new_program(machine& m)
{
    const std::uint16_t text = word_at(m, 0x002B);
    // A link of two zero bytes is an empty program. With text at $0801 the variables start at
    // $0803.
    m.write(text, 0);
    m.write(std::uint16_t(text + 1), 0);
    put_word(m, 0x002D, std::uint16_t(text + 2));
    clear_variables(m);
}

void runc(machine& m)
{
    // One before the text, because BASIC's fetch routine moves the pointer on before it reads.
    put_word(m, 0x007A, std::uint16_t(word_at(m, 0x002B) - 1));
    clear_variables(m);
}

// Each line's link set to the line after it, up to the link whose high
// byte is 0.
void linkprg(machine& m)
{
    std::uint16_t line = word_at(m, 0x002B);
    // The count and the check against the line's own start end both loops even if memory holds no
    // closing zero.
    for (unsigned lines = 0; lines < 0x10000 && m.peek(std::uint16_t(line + 1)) != 0; ++lines) {
        // Skips the link and the line number, two bytes each. A line at $0801 with one token has
        // its end mark at $0806, so its link becomes $0807.
        std::uint16_t next = std::uint16_t(line + 4);
        while (m.peek(next) != 0 && next != line)
            next = std::uint16_t(next + 1);
        next = std::uint16_t(next + 1);
        put_word(m, line, next);
        line = next;
    }
}

void basic_cold_start(machine& m, registers& r)
{
    set_basic_vectors(m);
    basic_zero_page(m);
    new_program(m);
    // Drops whatever the caller had on the stack, so this routine cannot return; call_rom reports
    // ready instead.
    r.s = 0xFB;
}

// At $FCE2: a cartridge with CBM80 at $8004 gets the CPU at once through
// $8000; else the KERNAL's set-up and BASIC's cold start through $A000.
rom_outcome reset(machine& m, registers& r)
{
    r.p = (unsigned char)((r.p | flag::interrupt) & ~flag::decimal);
    r.s = 0xFF;
    static const unsigned char cbm80[5] = {0xC3, 0xC2, 0xCD, 0x38, 0x30};
    bool found = true;
    for (unsigned i = 0; i < 5; ++i)
        found = found && m.peek(std::uint16_t(0x8004 + i)) == cbm80[i];
    if (found) {
        r.pc = word_at(m, 0x8000);
        return rom_outcome::jumped;
    }
    m.write(0xD016, 0x08);
    ioinit(m);
    // Comes after ioinit, whose port values decide which ROMs the search for the top of memory
    // meets, and before cint, which needs the screen page.
    ramtas(m);
    restor(m);
    cint(m);
    r.p = (unsigned char)(r.p & ~flag::interrupt);
    // The model's BASIC image has no vector to read, so its entry is given by name; anything else
    // mapped at $A000 supplies its own.
    r.pc = m.at(0xA000) == source::basic ? rom::basic_cold_start : word_at(m, 0xA000);
    return rom_outcome::jumped;
}

// The NMI's way in the KERNAL: SEI, then JMP ($0318).
rom_outcome nmi(machine& m, registers& r)
{
    r.p = (unsigned char)(r.p | flag::interrupt);
    r.pc = word_at(m, 0x0318);
    return rom_outcome::jumped;
}

}  // namespace

rom_outcome call_rom(machine& m, registers& r)
{
    switch (r.pc) {
    case rom::reset: return reset(m, r);
    case rom::nmi: return nmi(m, r);
    case rom::ioinit:
    // The $FF81, $FF84, $FF87 and $FF8A cases are the KERNAL's jump table entries for the same
    // routines.
    case 0xFF84: ioinit(m); break;
    case rom::ramtas:
    case 0xFF87: ramtas(m); break;
    case rom::restor:
    case 0xFF8A: restor(m); break;
    case rom::cint:
    case 0xFF81: cint(m); break;
    case rom::basic_vectors: set_basic_vectors(m); break;
    case rom::basic_zero_page: basic_zero_page(m); break;
    // No message is written to the screen; what is left of this entry is the empty program.
    case rom::start_message:
    case rom::new_program: new_program(m); break;
    case rom::runc: runc(m); break;
    case rom::linkprg: linkprg(m); break;
    case rom::basic_cold_start: basic_cold_start(m, r); return rom_outcome::ready;
    case rom::ready: return rom_outcome::ready;
    case rom::newstt: return rom_outcome::newstt;
    default: return rom_outcome::unknown;
    }
    // Only the cases that break get here. The others have set the PC themselves, end the run or,
    // if unknown, leave everything as it was.
    return_from(m, r);
    return rom_outcome::returned;
}

}  // namespace c64
