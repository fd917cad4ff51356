#include "example_cartridge.h"

#include <algorithm>
#include <utility>

namespace crt {

namespace {

// A bank of the example, filled with a line that names its chip and bank.
bytes bank_text(const std::string& chip, unsigned bank)
{
    std::string line = "romtwine example, chip " + chip + ", bank " + std::to_string(bank) + ".  ";
    bytes data(bank_size);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = (unsigned char)line[i % line.size()];
    return data;
}

}  // namespace

bytes example_cartridge()
{
    // At $E000, where an EasyFlash shows U3 bank 0 when it starts.
    const bytes code = {
        0x78,              // $E000  SEI
        0xEE, 0x20, 0xD0,  // $E001  INC $D020   the border colour
        0x4C, 0x01, 0xE0,  // $E004  JMP $E001
        0x40,              // $E007  RTI         for an NMI (the RESTORE key)
    };
    bytes start = bank_text("U3", 0);
    std::copy(code.begin(), code.end(), start.begin());
    // The CPU's vectors at $FFFA-$FFFF, low byte first.
    for (auto [at, address] : {std::pair<std::size_t, unsigned>{0x1FFA, 0xE007},  // NMI
                               {0x1FFC, 0xE000},                                   // reset
                               {0x1FFE, 0xE007}}) {                                // IRQ
        start[at] = (unsigned char)address;
        start[at + 1] = (unsigned char)(address >> 8);
    }

    auto fill = [&](unsigned bank, bool u4) {
        return u4 ? bank_text("U4", bank) : bank == 0 ? start : bank_text("U3", bank);
    };
    return image(banks(on::both, 0, 3, fill), easyflash, "ROMTWINE EXAMPLE");
}

}  // namespace crt
