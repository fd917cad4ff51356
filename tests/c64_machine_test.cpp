// The test-side C64 with an EasyFlash: what answers at an address for each
// EasyFlash control value, jumper and CPU port setting; the bank register;
// where writes go.

#include <gtest/gtest.h>

#include "c64_machine.h"
#include "case_table.h"

namespace {

using c64::source;

struct map_case {
    const char* name;
    unsigned char control;  // written to $DE02
    int port;               // LORAM, HIRAM, CHAREN written to $01 (all outputs); -1: as at power-on
    std::uint16_t address;
    source expected;
    c64::jumper jumper = c64::jumper::boot;
};

const std::vector<map_case> map_cases = {
    // Power-on with the jumper on "Boot": Ultimax, whatever the port says.
    {"ultimax ram", 0x00, -1, 0x0FFF, source::ram},
    {"ultimax open low", 0x00, -1, 0x1000, source::open},
    {"ultimax roml", 0x00, -1, 0x8000, source::roml},
    {"ultimax open high", 0x00, -1, 0xA000, source::open},
    {"ultimax io", 0x00, -1, 0xDE00, source::io},
    {"ultimax romh", 0x00, -1, 0xFFFC, source::romh},
    {"ultimax ignores the port", 0x00, 0x00, 0xE000, source::romh},
    {"ultimax by the register", 0x05, -1, 0xE000, source::romh, c64::jumper::disable},
    // "Disable", or M set with X and G clear: no cartridge.
    {"disabled", 0x00, -1, 0x8000, source::ram, c64::jumper::disable},
    {"off basic", 0x04, -1, 0xA000, source::basic},
    {"off kernal", 0x04, -1, 0xE000, source::kernal},
    {"off charset", 0x04, 0x03, 0xD000, source::charset},
    {"off all ram", 0x04, 0x00, 0xD000, source::ram},
    // 8K: ROML when LORAM and HIRAM are 1.
    {"8k roml", 0x06, -1, 0x9FFF, source::roml},
    {"8k basic", 0x06, -1, 0xA000, source::basic},
    {"8k kernal", 0x06, -1, 0xFCE2, source::kernal},
    {"8k loram 0", 0x06, 0x06, 0x8000, source::ram},
    {"8k loram 0 no basic", 0x06, 0x06, 0xA000, source::ram},
    // 16K: ROMH at $A000 when HIRAM is 1.
    {"16k roml", 0x07, -1, 0x8000, source::roml},
    {"16k romh", 0x07, -1, 0xBFFF, source::romh},
    {"16k kernal", 0x07, -1, 0xE000, source::kernal},
    {"16k loram 0", 0x07, 0x06, 0xA000, source::romh},
    {"16k hiram 0 roml", 0x07, 0x05, 0x8000, source::ram},
    {"16k hiram 0 romh", 0x07, 0x05, 0xA000, source::ram},
    {"16k hiram 0 kernal", 0x07, 0x05, 0xE000, source::ram},
    {"16k hiram 0 io", 0x07, 0x05, 0xD000, source::io},
};

void shows_what_the_lines_and_port_select(const map_case& c)
{
    c64::machine m({}, {}, c.jumper);
    m.write(c64::control_register, c.control);
    if (c.port >= 0) {
        m.write(0x0000, 0x07);
        m.write(0x0001, (unsigned char)c.port);
    }
    EXPECT_EQ(int(m.at(c.address)), int(c.expected)) << "mode " << m.mode();
}

const bool registered = register_named<map_case>("c64_machine/memory_map", "shows_what_the_lines_and_port_select",
                                                  map_cases, shows_what_the_lines_and_port_select);

TEST(c64_machine, the_bank_register_selects_both_chips)
{
    c64::bytes u4(64 * c64::flash_bank_size, 0x44), u3(64 * c64::flash_bank_size, 0x33);
    u4[63 * c64::flash_bank_size + 0x1234] = 0xA4;
    u3[63 * c64::flash_bank_size + 0x1FFC] = 0xA3;
    c64::machine m(u4, u3);
    m.write(c64::bank_register, 0xFF);  // bits 0-5
    EXPECT_EQ(m.bank(), 63u);
    EXPECT_EQ(m.peek(0x9234), 0xA4);
    EXPECT_EQ(m.peek(0xFFFC), 0xA3);
    m.write(c64::control_register, 0x07);
    EXPECT_EQ(m.peek(0xBFFC), 0xA3);

    c64::machine short_images({0x01}, {});
    EXPECT_EQ(short_images.peek(0x8000), 0x01);
    EXPECT_EQ(short_images.peek(0x8001), 0xFF) << "past the image's end";
    EXPECT_EQ(short_images.peek(0xE000), 0xFF);
}

TEST(c64_machine, the_led_and_the_cartridge_ram)
{
    c64::machine m({}, {});
    m.write(0xDF80, 0x5A);
    m.write(c64::control_register, 0x87);
    EXPECT_TRUE(m.led());
    EXPECT_EQ(m.mode(), c64::cartridge_mode::sixteen_k);
    EXPECT_EQ(m.peek(0xDF80), 0x5A);
}

// A write to ROML lands in the RAM under it in 8K mode; Ultimax mode has
// no RAM there, and none in its open areas.
TEST(c64_machine, writes_under_the_cartridge)
{
    c64::machine m({0x11}, {});
    m.write(0x8000, 0x22);
    m.write(0x1000, 0x33);
    m.write(c64::control_register, 0x06);
    m.write(0x8001, 0x44);
    EXPECT_EQ(m.peek(0x8001), 0xFF) << "ROML still shows";
    m.write(c64::control_register, 0x04);
    EXPECT_EQ(m.peek(0x8000), 0x00);
    EXPECT_EQ(m.peek(0x1000), 0x00);
    EXPECT_EQ(m.peek(0x8001), 0x44);
}

}  // namespace
