// A C64 with an EasyFlash, its jumper on "Boot", switched on with the two
// chip images and run until its CPU reaches the KERNAL's reset entry.
#pragma once

#include <string>

#include "c64_machine.h"

namespace c64 {

struct boot_result {
    // The CPU got to kernal_reset with the KERNAL seen there.
    bool reached = false;
    // Else why it stopped: an undocumented opcode, or the step limit.
    std::string fault;
    long steps = 0;
    registers cpu;
    // The machine as the CPU left it: its mode (the lines as the EasyFlash
    // drives them), bank and LED, and machine.peek(address) for what the
    // CPU sees anywhere.
    machine state;
};

boot_result boot(const bytes& u4, const bytes& u3, long max_steps = 100000);

}  // namespace c64
