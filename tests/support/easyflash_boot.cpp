/*
 * Steps the modelled CPU from reset until it stands at the KERNAL's reset entry, and puts any
 * other stop into words.
 */
#include "easyflash_boot.h"

#include "hex_text.h"

namespace c64 {

boot_result boot(const bytes& u4, const bytes& u3, long max_steps)
{
    boot_result result{false, "", 0, {}, machine(u4, u3)};
    cpu6502 cpu(result.state);
    cpu.r.p |= flag::decimal;  // undefined at power-on: code that needs it clear must clear it
    cpu.reset();
    for (;; ++result.steps) {
        const std::uint16_t pc = cpu.r.pc;
        // The address alone is not enough, since cartridge ROM may be mapped there. Tested before
        // the limit, so arriving after exactly max_steps steps still counts.
        if (pc == kernal_reset && result.state.at(pc) == source::kernal) {
            result.reached = true;
            break;
        }
        if (result.steps == max_steps) {
            result.fault = "no KERNAL reset after " + std::to_string(max_steps) + " steps, at " + hex(pc, 4);
            break;
        }
        if (!cpu.step()) {
            result.fault = "undocumented opcode " + hex(result.state.peek(pc), 2) + " at " + hex(pc, 4);
            break;
        }
    }
    result.cpu = cpu.r;
    return result;
}

}  // namespace c64
