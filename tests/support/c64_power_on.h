// A C64 with an EasyFlash, its jumper on "Boot", switched on with the two
// chip images and run by the clock: the keys that the test holds, RESTORE, the
// KERNAL's and BASIC's routines as c64_rom_calls.h has them, until a
// condition of the test, BASIC's READY or NEWSTT, a fault, or the time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "c64_machine.h"

namespace c64 {

constexpr std::uint64_t cycles_of_ms(double ms)
{
    return std::uint64_t(ms * cycles_per_second / 1000.0);
}

// A key held from from_ms until until_ms after power-on.
struct key_press {
    key k;
    double from_ms;
    double until_ms;
};

struct run_setup {
    std::vector<key_press> keys;
    // RESTORE pressed at these times after power-on: an NMI each, taken
    // after the instruction that runs then.
    std::vector<double> restore_ms;
    double max_ms = 1000;
    // True before the instruction at PC: the run ends there.
    std::function<bool(const machine&, std::uint16_t pc)> stop;
};

// stopped: the test's condition; ready: BASIC's READY (after its cold
// start); newstt: BASIC about to run from TXTPTR; time_up: max_ms passed;
// fault: an undocumented opcode or a ROM routine this C64 does not know.
enum class run_end { stopped, ready, newstt, time_up, fault };
const char* describe(run_end end);

struct run_result {
    run_end end = run_end::fault;
    std::string fault;
    std::uint64_t cycles = 0;
    registers cpu;
    machine state;
};

run_result power_on(const bytes& u4, const bytes& u3, const run_setup& setup);

double ms_of_cycles(std::uint64_t cycles);

}  // namespace c64
