// Writes the bundled example cartridge: an EasyFlash image with a few banks
// on each chip, every bank filled with a line that names its chip and bank,
// so that a hex viewer shows at once where each packet landed.

#include <iostream>
#include <stdexcept>
#include <string>

#include "crt_builder.h"
#include "program_runner.h"

namespace {

crt::bytes bank_text(const std::string& chip, unsigned bank)
{
    std::string line = "romtwine example, chip " + chip + ", bank " + std::to_string(bank) + ".  ";
    crt::bytes data(8192);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = (unsigned char)line[i % line.size()];
    return data;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_example output.crt\n";
        return 2;
    }
    using crt::operator+=;
    crt::bytes image = crt::header(crt::easyflash, "ROMTWINE EXAMPLE");
    for (unsigned bank = 0; bank < 4; ++bank) {
        image += crt::chip({bank, 0x8000, bank_text("U4", bank)});
        image += crt::chip({bank, 0xA000, bank_text("U3", bank)});
    }
    try {
        write_file(argv[1], image);
    } catch (const std::exception& error) {
        std::cerr << "make_example: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
