/*
 * Decides for each CPU access which chip answers, then reads or writes that chip's bytes. Both
 * peek and write ask at, which combines the cartridge mode from control_ with the CPU port's pins;
 * I/O goes on to read_io and write_io, where a new bank or control value takes effect from the
 * next access. The VIC has a path of its own through vic_at and vic_peek, which does not depend on
 * the CPU port. Reads change no state, so the raster line and the held keys are right only if the
 * caller has set the clock beforehand.
 */
#include "c64_machine.h"

#include <utility>

namespace c64 {

namespace {

constexpr unsigned char halt = 0x02;  // not a documented opcode

bytes kernal_image()
{
    // The image starts at $E000, so offset $1FFA is the CPU's $FFFA. Vectors are stored low byte
    // first: $FE43 becomes $43, $FE.
    bytes image(0x2000, halt);
    auto put = [&](std::size_t at, std::uint16_t address) {
        image[at] = (unsigned char)(address & 0xFF);
        image[at + 1] = (unsigned char)(address >> 8);
    };
    put(0x1FFA, 0xFE43);  // NMI
    put(0x1FFC, kernal_reset);
    put(0x1FFE, 0xFF48);  // IRQ
    return image;
}

bool in(std::uint16_t address, unsigned from, unsigned to)
{
    return address >= from && address <= to;
}

}  // namespace

// Takes capitals only: 'A' is found at column 1, row 2, while 'a' matches nothing and gives the
// space key.
key keys::of(char letter_or_digit)
{
    // The keyboard's matrix, a column a line, its rows 0-7; '.' for a key
    // that is neither a letter nor a digit.
    static const char* const matrix[8] = {"........", "3WA4ZSE.", "5RD6CFTX", "7YG8BHUV",
                                          "9IJ0MKON", ".PL.....", "........", "1..2..Q."};
    for (unsigned column = 0; column < 8; ++column)
        for (unsigned row = 0; row < 8; ++row)
            if (matrix[column][row] == letter_or_digit)
                return {(unsigned char)column, (unsigned char)row};
    return keys::space;
}

std::ostream& operator<<(std::ostream& out, cartridge_mode mode)
{
    switch (mode) {
    case cartridge_mode::off: return out << "off";
    case cartridge_mode::eight_k: return out << "8K";
    case cartridge_mode::sixteen_k: return out << "16K";
    case cartridge_mode::ultimax: return out << "Ultimax";
    }
    return out;
}

machine::machine(bytes u4, bytes u3, jumper boot_jumper)
    : ram_(0x10000, 0), kernal_(kernal_image()), u4_(std::move(u4)), u3_(std::move(u3)),
      cartridge_ram_(0x100, 0), jumper_(boot_jumper)
{
}

// /GAME follows G when M is set, else the jumper.
bool machine::game_active() const
{
    // With the jumper at boot, control values $00, $04, $06 and $07 give Ultimax, off, 8K and 16K.
    // The first is the state after power-on, so the CPU then fetches its reset vector from U3.
    if (control_ & 0x04)
        return (control_ & 0x01) != 0;
    return jumper_ == jumper::boot;
}

cartridge_mode machine::mode() const
{
    if (exrom_active())
        return game_active() ? cartridge_mode::sixteen_k : cartridge_mode::eight_k;
    return game_active() ? cartridge_mode::ultimax : cartridge_mode::off;
}

source machine::at(std::uint16_t address) const
{
    // Ultimax is settled first because the CPU port has no say in it; the code below may assume
    // one of the other three modes.
    if (mode() == cartridge_mode::ultimax) {
        if (address < 0x1000)
            return source::ram;
        if (in(address, 0x8000, 0x9FFF))
            return source::roml;
        if (in(address, 0xD000, 0xDFFF))
            return source::io;
        if (address >= 0xE000)
            return source::romh;
        return source::open;
    }
    const bool loram = port_bit(0), hiram = port_bit(1), charen = port_bit(2);
    if (in(address, 0x8000, 0x9FFF))
        return exrom_active() && loram && hiram ? source::roml : source::ram;
    if (in(address, 0xA000, 0xBFFF)) {
        // ROMH needs HIRAM alone here, while ROML and BASIC need LORAM as well.
        if (mode() == cartridge_mode::sixteen_k)
            return hiram ? source::romh : source::ram;
        return loram && hiram ? source::basic : source::ram;
    }
    if (in(address, 0xD000, 0xDFFF)) {
        // Either line is enough to keep RAM out of this area. With $35 on the port's pins LORAM
        // and CHAREN are high and HIRAM low: I/O shows here, but RAM at $A000 and $E000.
        if (!loram && !hiram)
            return source::ram;
        return charen ? source::io : source::charset;
    }
    if (address >= 0xE000)
        return hiram ? source::kernal : source::ram;
    return source::ram;
}

unsigned char machine::peek(std::uint16_t address) const
{
    if (address == 0x0000)
        return direction_;
    // Input bits read 1 whatever was written: port $E7 with direction $2F reads $F7.
    if (address == 0x0001)
        return (unsigned char)(port_ | ~direction_);
    switch (at(address)) {
    case source::ram: return ram_[address];
    case source::kernal: return kernal_[address - 0xE000];
    case source::basic:
    case source::charset: return halt;
    case source::io: return read_io(address);
    case source::roml: return flash(u4_, address);
    case source::romh: return flash(u3_, address);
    case source::open: break;
    }
    return 0xFF;
}

void machine::write(std::uint16_t address, unsigned char value)
{
    if (address == 0x0000)
        direction_ = value;
    else if (address == 0x0001)
        port_ = value;
    // A write to $00 or $01 also reaches the RAM cell below the register. ram() shows that cell,
    // while peek goes on returning the register.
    switch (at(address)) {
    case source::io: write_io(address, value); break;
    case source::ram: ram_[address] = value; break;
    case source::open: break;
    default:  // a ROM: the RAM under it takes the write, but Ultimax mode has none there
        if (mode() != cartridge_mode::ultimax)
            ram_[address] = value;
    }
}

unsigned char machine::flash(const bytes& chip, std::uint16_t address) const
{
    // The ROM windows all start on 8 KiB boundaries, so the low 13 bits are the offset in the
    // bank: bank 3 at $8004 is byte $6004 of the chip.
    std::size_t at = bank_ * flash_bank_size + (address & 0x1FFF);
    return at < chip.size() ? chip[at] : 0xFF;
}

// A port's pins: an output as written, an input pulled up to 1.
unsigned char port_pins(const unsigned char* cia, unsigned port)
{
    // A port's direction register lies two above it: 2 for port A, 3 for port B.
    return (unsigned char)(cia[port] | ~cia[port + 2]);
}

unsigned char machine::read_io(std::uint16_t address) const
{
    if (address < 0xD400) {
        // The registers repeat every 64 bytes, so $D051 reads as $D011.
        const unsigned number = address & 0x3F;
        if (number == 0x11)
            return (unsigned char)((vic_[0x11] & 0x7F) | (raster_line() >> 8) << 7);
        if (number == 0x12)
            return (unsigned char)(raster_line() & 0xFF);
        return number < 0x2F ? vic_[number] : 0xFF;
    }
    if (in(address, 0xD800, 0xDBFF))
        return colour_[address & 0x3FF] & 0x0F;
    if (in(address, 0xDC00, 0xDCFF)) {
        const unsigned number = address & 0x0F;
        if (number == 0x00)
            return port_pins(cia1_, 0);
        if (number == 0x01)
            return (unsigned char)(port_pins(cia1_, 1) & keyboard_rows());
        return number == 0x0D ? 0x00 : cia1_[number];  // no interrupt has happened
    }
    if (in(address, 0xDD00, 0xDDFF)) {
        const unsigned number = address & 0x0F;
        if (number <= 0x01)
            return port_pins(cia2_, number);
        return number == 0x0D ? 0x00 : cia2_[number];
    }
    // The bank and control registers read $FF like the rest of $DE00-$DEFF, so their values are
    // seen through bank(), mode() and led() instead.
    return address >= 0xDF00 ? cartridge_ram_[address & 0xFF] : 0xFF;
}

void machine::write_io(std::uint16_t address, unsigned char value)
{
    // Values are cut to their valid bits when stored, so $41 in the bank register selects bank 1.
    // An address that matches no branch, such as $D400, drops the write.
    if (address < 0xD400)
        vic_[address & 0x3F] = value;
    else if (in(address, 0xD800, 0xDBFF))
        colour_[address & 0x3FF] = value & 0x0F;
    else if (in(address, 0xDC00, 0xDCFF))
        cia1_[address & 0x0F] = value;
    else if (in(address, 0xDD00, 0xDDFF))
        cia2_[address & 0x0F] = value;
    else if (address == bank_register)
        bank_ = value & 0x3F;
    else if (address == control_register)
        control_ = value & 0x87;
    else if (address >= 0xDF00)
        cartridge_ram_[address & 0xFF] = value;
}

void machine::hold(key k, std::uint64_t from, std::uint64_t until)
{
    // Spans are kept for the machine's whole life, and several may overlap: keyboard_rows combines
    // those that hold at the current clock.
    keys_.push_back({k, from, until});
}

// Port B's pins as the keyboard pulls them: a held key joins its row to
// its column, and a column that port A drives low pulls the row low.
unsigned char machine::keyboard_rows() const
{
    const unsigned char columns = port_pins(cia1_, 0);
    unsigned char rows = 0xFF;
    // With $7F on port A's pins only column 7 is low, so a held space key (column 7, row 4) gives
    // $EF. With $00 on them a key in any column shows.
    for (const held_key& held : keys_)
        if (held.from <= clock_ && clock_ < held.until && (columns >> held.k.column & 1) == 0)
            rows = (unsigned char)(rows & ~(1u << held.k.row));
    return rows;
}

// The bank is 3 minus port A's bits 0-1.
std::uint16_t machine::vic_bank_base() const
{
    // Port A starts as all inputs, which read 1, so the VIC begins in bank 0.
    return std::uint16_t((3 - (port_pins(cia2_, 0) & 0x03)) * 0x4000);
}

source machine::vic_at(std::uint16_t address) const
{
    const unsigned within = address & 0x3FFF;
    if (mode() == cartridge_mode::ultimax && in(std::uint16_t(within), 0x3000, 0x3FFF))
        return source::romh;
    // Bit 14 of the base is clear for $0000 and $8000, the two banks that see the character ROM.
    if ((vic_bank_base() & 0x4000) == 0 && in(std::uint16_t(within), 0x1000, 0x1FFF))
        return source::charset;
    return source::ram;
}

unsigned char machine::vic_peek(std::uint16_t address) const
{
    const unsigned within = address & 0x3FFF;
    switch (vic_at(address)) {
    // The VIC's $3000-$3FFF shows the upper half of the 8 KiB bank, the bytes that the CPU sees at
    // $F000-$FFFF in Ultimax mode.
    case source::romh: return flash(u3_, std::uint16_t(0x1000 | (within & 0x0FFF)));
    case source::charset: return halt;
    default: return ram_[(vic_bank_base() + within) & 0xFFFF];
    }
}

}  // namespace c64
