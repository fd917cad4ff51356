// What a C64 with an EasyFlash, its jumper on "Boot", runs first when it is
// switched on with two chip images: for the start check's agreement with
// the board. The images' written bytes are the test-side model's (which
// bytes some packet wrote), the rest is the test-side C64's own.
#pragma once

#include <vector>

#include "c64_machine.h"

namespace c64 {

// The cartridge's own code runs at once: the CPU's reset takes its vector
// from $FFFC-$FFFD in Ultimax mode at bank 0, which must be bytes that the
// packets wrote in ROMH, and goes to a byte in ROML or ROMH that they wrote
// and that is not erased flash ($FF), the first opcode the CPU runs.
bool runs_own_code(const bytes& u4, const bytes& u3, const std::vector<bool>& u4_written,
                   const std::vector<bool>& u3_written);

// A cartridge that the KERNAL starts in its own mode gets there: booted,
// the CPU reaches the KERNAL's reset with the board in that mode.
bool kernal_starts_in(const bytes& u4, const bytes& u3, cartridge_mode mode, long max_steps = 20000);

// Switched on and run, the KERNAL, once its reset is reached, hands the CPU
// to the cartridge: through CBM80, or through BASIC's cold start vector at
// $A000 where ROMH stands in BASIC's place; not to BASIC's READY.
bool kernal_runs_cartridge(const bytes& u4, const bytes& u3);

}  // namespace c64
