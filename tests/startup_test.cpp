// The start-up code of -s, booted on the test-side C64 from chip images
// composed here as the program places a cartridge: it must reach the
// KERNAL's reset in the cartridge's mode at its bank, showing exactly the
// cartridge's bytes; an Ocean cartridge's own bank writes must then find
// its other banks. And the boot itself reports what goes wrong.

#include <gtest/gtest.h>

#include "easyflash/startup_code.h"
#include "easyflash_boot.h"
#include "easyflash_images.h"
#include "case_table.h"

namespace {

using c64::cartridge_mode;

// A cartridge bank's bytes: recognisable, and bank 0 with the "CBM80"
// signature at $8004 that the KERNAL's reset looks for.
crt::bytes cartridge_bytes(std::size_t size, unsigned bank)
{
    crt::bytes data = crt::pattern(size, bank + 1);
    if (bank == 0) {
        const crt::bytes signature = {0x09, 0x80, 0x09, 0x80, 0xC3, 0xC2, 0xCD, 0x38, 0x30};
        std::copy(signature.begin(), signature.end(), data.begin());
    }
    return data;
}

std::vector<crt::packet> ocean(unsigned banks_at_8000, unsigned banks_at_a000)
{
    std::vector<crt::packet> packets;
    for (unsigned bank = 0; bank < banks_at_8000 + banks_at_a000; ++bank)
        packets.push_back({bank, bank < banks_at_8000 ? 0x8000u : 0xA000u, cartridge_bytes(0x2000, bank)});
    return packets;
}

struct boot_case {
    std::vector<crt::packet> packets;
    unsigned shift;      // EasyFlash bank of the cartridge's bank 0
    unsigned char mode;  // the value for $DE02
    cartridge_mode expected;
    std::vector<unsigned> switched;  // cartridge banks that its code selects afterwards
};

std::vector<table_case<boot_case>> boot_cases()
{
    return {
        {"8K at bank 1", [] {
             return boot_case{{{0, 0x8000, cartridge_bytes(0x2000, 0)}}, 1, 0x06, cartridge_mode::eight_k, {}};
         }},
        {"8K at bank 63", [] {
             return boot_case{{{0, 0x8000, cartridge_bytes(0x2000, 0)}}, 63, 0x06, cartridge_mode::eight_k, {}};
         }},
        {"16K at bank 1", [] {
             return boot_case{{{0, 0x8000, cartridge_bytes(0x4000, 0)}}, 1, 0x07, cartridge_mode::sixteen_k, {}};
         }},
        {"16K in two packets at bank 1 with the LED", [] {
             return boot_case{{{0, 0x8000, cartridge_bytes(0x2000, 0)}, {0, 0xA000, cartridge_bytes(0x2000, 9)}}, 1,
                              0x87, cartridge_mode::sixteen_k, {}};
         }},
        {"Ocean 128K at bank 0", [] { return boot_case{ocean(16, 0), 0, 0x07, cartridge_mode::sixteen_k, {1, 9, 15}}; }},
        {"Ocean 256K at bank 0", [] {
             return boot_case{ocean(16, 16), 0, 0x07, cartridge_mode::sixteen_k, {15, 16, 31}};
         }},
        {"Ocean 128K in 8K mode", [] { return boot_case{ocean(16, 0), 0, 0x06, cartridge_mode::eight_k, {7}}; }},
    };
}

void starts_the_cartridge_as_its_own_hardware(const boot_case& c)
{
    const c64::chip_images images = c64::startup_images(c.packets, c.shift, c.mode);
    c64::boot_result booted = c64::boot(images.u4, images.u3);
    ASSERT_TRUE(booted.reached) << booted.fault;
    EXPECT_EQ(booted.state.mode(), c.expected);
    EXPECT_EQ(booted.state.bank(), c.shift);
    EXPECT_EQ(booted.state.led(), (c.mode & 0x80) != 0);
    EXPECT_EQ(c64::first_difference(booted.state, c.packets, 0), "");
    // As the KERNAL would find it after its own SEI, LDX #$FF, TXS, CLD.
    EXPECT_TRUE(booted.cpu.p & c64::flag::interrupt);
    EXPECT_FALSE(booted.cpu.p & c64::flag::decimal);
    EXPECT_EQ(booted.cpu.s, 0xFF);
    // Of the RAM below $1000 the code changed only the stack page's first
    // 16 bytes, where its stub is.
    for (std::uint16_t at = 0x0002; at < 0x1000; ++at) {
        if (at >= 0x0100 && at < 0x0110)
            continue;
        ASSERT_EQ(booted.state.peek(at), 0) << "RAM changed at " << std::hex << at;
    }

    for (unsigned bank : c.switched) {
        booted.state.write(c64::bank_register, (unsigned char)bank);
        EXPECT_EQ(c64::first_difference(booted.state, c.packets, bank), "") << "cartridge bank " << bank;
    }
}

const bool registered = register_cases<boot_case>("startup_code/startup", "starts_the_cartridge_as_its_own_hardware",
                                                  boot_cases(), starts_the_cartridge_as_its_own_hardware);

TEST(startup_code, nmi_and_irq_return_at_once)
{
    auto vector = [](std::size_t at) { return std::size_t(startup_code[at] | startup_code[at + 1] << 8); };
    for (std::size_t at : {std::size_t(0xFA), std::size_t(0xFE)}) {
        ASSERT_GE(vector(at), 0xFF00u);
        EXPECT_EQ(startup_code[vector(at) - 0xFF00], 0x40) << "no RTI at the vector at $FF" << std::hex << at;
    }
}

// The boot: erased chips run into $FF at $FFFF; a jump to $FCE2 in
// Ultimax mode is no KERNAL reset.
TEST(easyflash_boot, reports_an_undocumented_opcode)
{
    const c64::boot_result booted = c64::boot({}, {});
    EXPECT_FALSE(booted.reached);
    EXPECT_EQ(booted.fault, "undocumented opcode $FF at $FFFF");
    EXPECT_EQ(booted.state.mode(), cartridge_mode::ultimax);
}

TEST(easyflash_boot, needs_the_kernal_at_its_reset_entry)
{
    c64::bytes u3(0x2000, 0xFF);
    const c64::bytes loop = {0x4C, 0xE2, 0xFC};  // $FCE2: JMP $FCE2
    std::copy(loop.begin(), loop.end(), u3.begin() + 0x1CE2);
    u3[0x1FFC] = 0xE2, u3[0x1FFD] = 0xFC;
    const c64::boot_result booted = c64::boot({}, u3, 1000);
    EXPECT_FALSE(booted.reached);
    EXPECT_EQ(booted.fault, "no KERNAL reset after 1000 steps, at $FCE2");
}

}  // namespace
