// The C64's memory as its CPU sees it with an EasyFlash in the cartridge
// port: 64 KiB of RAM, the CPU port at $00/$01, the map by the cartridge
// lines /EXROM and /GAME and the port's LORAM, HIRAM and CHAREN, and the
// EasyFlash: the bank register ($DE00), the control register ($DE02), its
// RAM at $DF00-$DFFF and its chips U4 (ROML) and U3 (ROMH) in the current
// bank. No VIC, SID or CIA: the rest of I/O reads $FF and ignores writes,
// as does every address that nothing drives (Ultimax mode's open areas).
//
// BASIC, KERNAL and the character set are ROM images of this model's own:
// all $02, an opcode that is not a documented one, so that a CPU that runs
// into them stops, but for the KERNAL's vectors, which point where the
// C64's do; its reset vector to kernal_reset.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "cpu6502.h"

namespace c64 {

using bytes = std::vector<unsigned char>;

constexpr std::uint16_t kernal_reset = 0xFCE2;
constexpr std::uint16_t bank_register = 0xDE00;
constexpr std::uint16_t control_register = 0xDE02;
constexpr std::size_t flash_bank_size = 0x2000;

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

private:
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
};

}  // namespace c64
