/*
 * Runs a new machine from reset, one instruction or ROM routine a pass, until a check in the loop
 * ends the run. The CPU's cycle counter is the time base, and each pass copies it to the machine's
 * clock before the stop condition or the next instruction can look at the raster or the keys. The
 * machine lives inside the result, so its final memory goes back to the caller with the registers.
 */
#include "c64_power_on.h"

#include <algorithm>
#include <functional>

#include "c64_rom_calls.h"
#include "hex_text.h"

namespace c64 {

namespace {

// A ROM routine stands in for many instructions: the clock moves on by this.
constexpr std::uint64_t rom_call_cycles = 1000;

}  // namespace

const char* describe(run_end end)
{
    switch (end) {
    case run_end::stopped: return "stopped";
    case run_end::ready: return "BASIC's READY";
    case run_end::newstt: return "NEWSTT";
    case run_end::time_up: return "time up";
    case run_end::fault: return "fault";
    }
    return "?";
}

double ms_of_cycles(std::uint64_t cycles)
{
    return double(cycles) * 1000.0 / cycles_per_second;
}

run_result power_on(const bytes& u4, const bytes& u3, const run_setup& setup)
{
    // The end starts as fault, so the fault paths below set only the text.
    run_result result{run_end::fault, "", 0, {}, machine(u4, u3)};
    machine& m = result.state;
    for (const key_press& press : setup.keys)
        m.hold(press.k, cycles_of_ms(press.from_ms), cycles_of_ms(press.until_ms));
    cpu6502 cpu(m);
    cpu.r.p |= flag::decimal;  // undefined at power-on
    cpu.reset();
    cpu.cycles = 7;
    const std::uint64_t limit = cycles_of_ms(setup.max_ms);
    std::vector<std::uint64_t> restores;
    for (double at : setup.restore_ms)
        restores.push_back(cycles_of_ms(at));
    // Latest first, so that the next one due is at the back and pop_back removes it.
    std::sort(restores.begin(), restores.end(), std::greater<>());
    for (;;) {
        if (!restores.empty() && cpu.cycles >= restores.back()) {
            restores.pop_back();
            cpu.nmi();
        }
        m.set_clock(cpu.cycles);
        const std::uint16_t pc = cpu.r.pc;
        // Tested before the time limit: a condition met just as time runs out still counts as
        // stopped.
        if (setup.stop && setup.stop(m, pc)) {
            result.end = run_end::stopped;
            break;
        }
        if (cpu.cycles >= limit) {
            result.end = run_end::time_up;
            break;
        }
        // The map decides, not the address alone: code in RAM or flash at $E000 runs as ordinary
        // instructions.
        const source at = m.at(pc);
        if (at == source::kernal || at == source::basic) {
            const rom_outcome outcome = call_rom(m, cpu.r);
            cpu.cycles += rom_call_cycles;
            if (outcome == rom_outcome::ready || outcome == rom_outcome::newstt) {
                result.end = outcome == rom_outcome::ready ? run_end::ready : run_end::newstt;
                break;
            }
            if (outcome == rom_outcome::unknown) {
                result.fault = "a ROM routine this C64 does not know at " + hex(pc, 4);
                break;
            }
            continue;
        }
        if (!cpu.step()) {
            result.fault = "undocumented opcode " + hex(m.peek(pc), 2) + " at " + hex(pc, 4);
            break;
        }
    }
    // The last step or ROM call moved the counter after the clock was set.
    m.set_clock(cpu.cycles);
    result.cycles = cpu.cycles;
    result.cpu = cpu.r;
    return result;
}

}  // namespace c64
