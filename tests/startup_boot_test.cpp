// The chip images that `romtwine game.crt -s` writes for cartridges built
// here, booted on the test-side C64 with an EasyFlash: each must reach the
// KERNAL's reset in the cartridge's own mode at the bank its bank 0 moved
// to, showing exactly the cartridge's bytes at $8000-$9FFF (and in 16K
// mode at $A000-$BFFF); an Ocean cartridge's bank writes must then find
// its other banks where its own hardware has them.

#include <gtest/gtest.h>

#include "easyflash_boot.h"
#include "easyflash_images.h"
#include "program_runner.h"
#include "startup_cartridges.h"
#include "case_table.h"

namespace {

using namespace startup_test;
using c64::cartridge_mode;

struct boot_case {
    cartridge cart;
    unsigned bank;  // of the EasyFlash that shows the cartridge's bank 0
};

std::vector<table_case<boot_case>> boot_cases()
{
    return {
        {"normal 8K", [] { return boot_case{normal_8k(), 1}; }},
        {"normal 8K of 4 KiB", [] { return boot_case{normal_8k({bank_packet(0, 0x8000, 0x1000)}), 1}; }},
        {"normal 16K in one packet", [] { return boot_case{normal_16k(), 1}; }},
        {"normal 16K in two packets", [] { return boot_case{normal_16k({bank_packet(0), bank_packet(0, 0xA000)}), 1}; }},
        {"normal 16K with its ROMH packet first", [] {
             return boot_case{normal_16k({bank_packet(0, 0xA000), bank_packet(0)}), 1};
         }},
        {"Ocean 128K", [] { return boot_case{ocean(banks(0, 15)), 0}; }},
        {"Ocean 128K in 8K mode", [] { return boot_case{ocean(banks(0, 15), false), 0}; }},
        {"Ocean 256K", [] { return boot_case{ocean(banks(0, 15) + banks(16, 31, 0xA000)), 0}; }},
        {"Ocean 512K", [] { return boot_case{ocean(banks(0, 63), false), 0}; }},
    };
}

void starts_as_on_its_own_hardware(const boot_case& c)
{
    temp_dir dir;
    write_file(dir.path() / "game.crt", c.cart.file());
    const program_result result = run_program(dir.path(), {"game.crt", "-s"});
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string u4 = read_file(dir.path() / "game_U4.bin"), u3 = read_file(dir.path() / "game_U3.bin");

    c64::boot_result booted = c64::boot(bytes(u4.begin(), u4.end()), bytes(u3.begin(), u3.end()));
    ASSERT_TRUE(booted.reached) << booted.fault;
    EXPECT_EQ(booted.state.mode(), c.cart.game == 0 ? cartridge_mode::sixteen_k : cartridge_mode::eight_k);
    EXPECT_EQ(booted.state.bank(), c.bank);
    EXPECT_EQ(c64::first_difference(booted.state, c.cart.packets, 0), "");
    if (c.cart.hardware_type != ocean_type)
        return;
    for (const packet& p : c.cart.packets) {
        booted.state.write(c64::bank_register, (unsigned char)p.bank);
        EXPECT_EQ(c64::first_difference(booted.state, c.cart.packets, p.bank), "") << "Ocean bank " << p.bank;
    }
}

const bool registered = register_cases<boot_case>("built/startup_boot", "starts_as_on_its_own_hardware", boot_cases(),
                                                  starts_as_on_its_own_hardware);

}  // namespace
