// The C64's memory as its CPU sees it with an EasyFlash in the cartridge
// port: 64 KiB of RAM, the CPU port at $00/$01, the map by the cartridge
// lines /EXROM and /GAME and the port's LORAM, HIRAM and CHAREN, and the
// EasyFlash: the bank register ($DE00), the control register ($DE02), its
// RAM at $DF00-$DFFF and its chips U4 (ROML) and U3 (ROMH) in the current
// bank. Of the VIC: its registers as written, but the raster line
// ($D012 and bit 7 of $D011) from the clock (PAL: 312 lines of 63 cycles)
// and its view of memory (its 16 KiB bank from CIA 2's port A, the
// character ROM at $1000-$1FFF of banks 0 and 2, ROMH at $3000-$3FFF in
// Ultimax mode); colour RAM ($D800, a nybble a cell); CIA 1's ports with
// the keyboard matrix (keys held by the test for a span of cycles) and
// CIA 2's port A. The rest of I/O reads $FF and ignores writes, as does
// every address that nothing drives (Ultimax mode's open areas).
//
// BASIC, KERNAL and the character set are ROM images of this model's own:
// all $02, an opcode that is not a documented one, so that a CPU that runs
// into them stops, but for the KERNAL's vectors, which point where the
// C64's do; its reset vector to kernal_reset.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "cpu6502.h"

namespace c64 {

using bytes = std::vector<unsigned char>;

constexpr std::uint16_t kernal_reset = 0xFCE2;
constexpr std::uint16_t bank_register = 0xDE00;
constexpr std::uint16_t control_register = 0xDE02;
constexpr std::size_t flash_bank_size = 0x2000;

// The PAL C64's clock: cycles a second, a raster line, lines a frame.
constexpr double cycles_per_second = 985248.0;
constexpr unsigned cycles_per_line = 63;
constexpr unsigned lines_per_frame = 312;

// A key of the matrix: CIA 1's port A bit that selects its column, port
// B bit that reads its row.
struct key {
    unsigned char column;
    unsigned char row;
};
namespace keys {
constexpr key return_key{0, 1};
constexpr key crsr_right{0, 2};
constexpr key f1{0, 4};
constexpr key crsr_down{0, 7};
constexpr key left_shift{1, 7};
constexpr key home{6, 3};
constexpr key right_shift{6, 4};
constexpr key space{7, 4};
constexpr key run_stop{7, 7};
// The key of a letter (A-Z) or digit.
key of(char letter_or_digit);
}  // namespace keys

// What answers at an address.
enum class source { ram, basic, kernal, charset, io, roml, romh, open };

// The cartridge lines as driven: off (neither), 8K (/EXROM), 16K (both),
// Ultimax (/GAME).
enum class cartridge_mode { off, eight_k, sixteen_k, ultimax };
std::ostream& operator<<(std::ostream& out, cartridge_mode mode);

enum class jumper { boot, disable };

class machine : public bus {
public:
    // As after power-on: both EasyFlash registers 0, the CPU port's
    // direction register 0 (LORAM, HIRAM and CHAREN read 1), RAM 0. The
    // chips read $FF past the end of their images.
    machine(bytes u4, bytes u3, jumper boot_jumper = jumper::boot);

    unsigned char read(std::uint16_t address) override { return peek(address); }
    void write(std::uint16_t address, unsigned char value) override;

    // What the CPU reads at the address (reading changes nothing here).
    unsigned char peek(std::uint16_t address) const;
    source at(std::uint16_t address) const;

    cartridge_mode mode() const;
    unsigned bank() const { return bank_; }
    bool led() const { return (control_ & 0x80) != 0; }

    // The clock, in cycles since power-on, for the raster and the keys.
    void set_clock(std::uint64_t cycle) { clock_ = cycle; }
    std::uint64_t clock() const { return clock_; }
    unsigned raster_line() const { return unsigned(clock_ / cycles_per_line % lines_per_frame); }

    // The key reads as held from cycle `from` until before cycle `until`.
    void hold(key k, std::uint64_t from, std::uint64_t until);

    // What is under any ROM or I/O: the RAM, and the value last written
    // to the CPU port ($01) and to a VIC register ($D000-$D02E).
    unsigned char ram(std::uint16_t address) const { return ram_[address]; }
    unsigned char cpu_port() const { return port_; }
    unsigned char vic_register(unsigned number) const { return vic_[number & 0x3F]; }
    // A CIA's port or direction register ($DC00-$DC03, $DD00-$DD03) as last written.
    unsigned char cia1_register(unsigned number) const { return cia1_[number & 0x0F]; }
    unsigned char cia2_register(unsigned number) const { return cia2_[number & 0x0F]; }
    // The nybble of colour RAM for a cell (0-999).
    unsigned char colour(unsigned cell) const { return colour_[cell & 0x3FF] & 0x0F; }
    // The VIC's view: its bank's base (from CIA 2's port A) and a byte at
    // an address of its 16 KiB; where that byte comes from.
    std::uint16_t vic_bank_base() const;
    unsigned char vic_peek(std::uint16_t address) const;
    source vic_at(std::uint16_t address) const;

private:
    struct held_key {
        key k;
        std::uint64_t from;
        std::uint64_t until;
    };
    unsigned char keyboard_rows() const;

    bool exrom_active() const { return (control_ & 0x02) != 0; }
    bool game_active() const;
    // LORAM (bit 0), HIRAM (bit 1), CHAREN (bit 2): a pin set as an input reads 1.
    bool port_bit(unsigned bit) const { return ((port_ | ~direction_) >> bit & 1) != 0; }
    unsigned char flash(const bytes& chip, std::uint16_t address) const;
    unsigned char read_io(std::uint16_t address) const;
    void write_io(std::uint16_t address, unsigned char value);

    bytes ram_;
    bytes kernal_;
    bytes u4_;
    bytes u3_;
    bytes cartridge_ram_;
    jumper jumper_;
    unsigned char direction_ = 0;  // $00
    unsigned char port_ = 0;       // $01
    unsigned char bank_ = 0;       // $DE00, bits 0-5
    unsigned char control_ = 0;    // $DE02, bits L000 0MXG
    std::uint64_t clock_ = 0;
    unsigned char vic_[0x40] = {};
    bytes colour_ = bytes(0x400, 0);
    unsigned char cia1_[0x10] = {};
    unsigned char cia2_[0x10] = {};
    std::vector<held_key> keys_;
};

// A byte to write and where.
struct poke {
    std::uint16_t at;
    unsigned char value;
};

// Writes each byte at its place, in the order given.
inline void write_each(machine& m, std::initializer_list<poke> pokes)
{
    for (const poke& p : pokes)
        m.write(p.at, p.value);
}

}  // namespace c64
