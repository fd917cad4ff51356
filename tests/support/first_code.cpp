/*
 * Decides whose code a machine with the two chip images runs: the cartridge's straight from reset,
 * or the cartridge's after the KERNAL has taken over.
 */
#include "first_code.h"

#include "c64_power_on.h"
#include "easyflash_boot.h"

namespace c64 {

namespace {

// A map may be shorter than the chip; places past its end count as unwritten.
bool written(const std::vector<bool>& chip, std::size_t at)
{
    return at < chip.size() && chip[at];
}

}  // namespace

bool runs_own_code(const bytes& u4, const bytes& u3, const std::vector<bool>& u4_written,
                   const std::vector<bool>& u3_written)
{
    machine board(u4, u3);
    cpu6502 cpu(board);
    cpu.reset();
    const std::uint16_t first = cpu.r.pc;
    if (board.at(0xFFFC) != source::romh || !written(u3_written, 0x1FFC) || !written(u3_written, 0x1FFD))
        return false;
    const source runs_in = board.at(first);
    if (runs_in != source::roml && runs_in != source::romh)
        return false;
    // Turns the CPU address into an offset in bank 0: $E007 in ROMH is 7.
    const std::size_t at = first - (runs_in == source::roml ? 0x8000u : 0xE000u);
    return written(runs_in == source::roml ? u4_written : u3_written, at) && board.peek(first) != 0xFF;
}

bool kernal_starts_in(const bytes& u4, const bytes& u3, cartridge_mode mode, long max_steps)
{
    const boot_result booted = boot(u4, u3, max_steps);
    return booted.reached && booted.state.mode() == mode;
}

bool kernal_runs_cartridge(const bytes& u4, const bytes& u3)
{
    bool handed_over = false;
    run_setup setup;
    setup.max_ms = 300;
    setup.stop = [&handed_over](const machine& m, std::uint16_t pc) {
        // Latched, because the start-up code itself runs from cartridge ROM before the KERNAL's
        // reset entry and would otherwise stop the run at once.
        handed_over = handed_over || (pc == kernal_reset && m.at(pc) == source::kernal);
        const source runs_in = m.at(pc);
        return handed_over && (runs_in == source::roml || runs_in == source::romh);
    };
    return power_on(u4, u3, setup).end == run_end::stopped;
}

}  // namespace c64
