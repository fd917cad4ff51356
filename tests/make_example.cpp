// Writes the bundled example cartridge (see crt::example_cartridge): an
// EasyFlash image with a few banks on each chip, every bank filled with a
// line that names its chip and bank, so that a hex viewer shows at once
// where each packet landed, and a loop in U3 bank 0 that an EasyFlash starts.

#include <iostream>
#include <stdexcept>

#include "example_cartridge.h"
#include "program_runner.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_example output.crt\n";
        return 2;
    }
    try {
        write_file(argv[1], crt::example_cartridge());
    } catch (const std::exception& error) {
        std::cerr << "make_example: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
