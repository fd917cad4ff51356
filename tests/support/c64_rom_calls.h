// The KERNAL's and BASIC's routines that a cartridge's code calls to set
// the C64 up, as this test-side C64's stand-ins: what each does to memory
// and registers, by the ROM listings, without their code (the ROMs are not
// in the tree). The CPU reaching one of these addresses with the KERNAL or
// BASIC mapped there is the call; a routine reached by JSR returns.
#pragma once

#include <cstdint>

#include "c64_machine.h"

namespace c64 {

namespace rom {
constexpr std::uint16_t reset = 0xFCE2;
constexpr std::uint16_t nmi = 0xFE43;
constexpr std::uint16_t ioinit = 0xFDA3;
constexpr std::uint16_t ramtas = 0xFD50;
constexpr std::uint16_t restor = 0xFD15;
constexpr std::uint16_t cint = 0xFF5B;
constexpr std::uint16_t basic_cold_start = 0xE394;
constexpr std::uint16_t basic_vectors = 0xE453;
constexpr std::uint16_t basic_zero_page = 0xE3BF;
constexpr std::uint16_t start_message = 0xE422;
constexpr std::uint16_t ready = 0xA474;
constexpr std::uint16_t new_program = 0xA644;
constexpr std::uint16_t runc = 0xA659;
constexpr std::uint16_t linkprg = 0xA533;
constexpr std::uint16_t newstt = 0xA7AE;
}  // namespace rom

// What the routine at PC did: returned (PC after the JSR) or jumped on
// (PC where it went), or BASIC is at its READY prompt or about to run the
// program from TXTPTR (NEWSTT), where a run ends; unknown, nothing done.
enum class rom_outcome { returned, jumped, ready, newstt, unknown };

rom_outcome call_rom(machine& m, registers& r);

// The vectors that RESTOR writes to $0314-$0333 and BASIC's to $0300-$030B.
extern const std::uint16_t kernal_vectors[16];
extern const std::uint16_t basic_vectors[6];

}  // namespace c64
