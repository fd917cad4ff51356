// Writes the inputs of the page tests into a folder: cartridge images for
// each path of a conversion and a listing, one for each start line, one for
// each answer to start-up code, and chip image pairs to join.
// Usage: make_page_inputs <folder>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "chip_sizes.h"
#include "crt_builder.h"
#include "program_runner.h"

namespace {

using crt::operator+;

crt::bytes erased(std::size_t size)
{
    return crt::bytes(size, 0xFF);
}

// Two packets, the second's data 100 bytes short of its size.
crt::bytes cut_short()
{
    crt::bytes file = crt::image({{0, 0x8000, crt::pattern(bank_size, 1)}, {0, 0xA000, crt::pattern(bank_size, 2)}});
    file.resize(file.size() - 100);
    return file;
}

crt::bytes bad_signature()
{
    crt::bytes file = crt::image({{0, 0x8000, crt::pattern(bank_size, 1)}});
    file[15] = 'X';
    return file;
}

// A packet over part of an earlier one with the same bytes, a zero-length
// packet, and one of 16 KiB that covers two banks of U3.
crt::bytes overwrites()
{
    return crt::image({{0, 0x8000, crt::pattern(bank_size, 1)},
                       {0, 0xA000, crt::pattern(bank_size, 2)},
                       {0, 0x8000, crt::pattern(16, 1)},
                       {1, 0x8000, {}},
                       {2, 0xA000, crt::pattern(2 * bank_size, 4)}},
                      crt::easyflash, "EASYFLASH");
}

// A cartridge whose header does not say EasyFlash (an Ultimax one, hardware
// type 0 with only GAME active), whose reset vector points to its ROMH.
crt::bytes other_hardware()
{
    crt::bytes romh = crt::pattern(bank_size, 6);
    romh[0x1FFC] = 0x00, romh[0x1FFD] = 0xE0;
    return crt::image({{0, 0x8000, crt::pattern(bank_size, 5)}, {0, 0xE000, romh}}, 0, "ULTIMAX 16K");
}

// Where an EasyFlash would start: U3 bank 0 holds the reset vector at its
// offset $1FFC (the CPU's $FFFC). The vector points into U3 bank 0, into U4
// bank 0, at a byte of U4 bank 0 that no packet writes, or outside both.
crt::bytes reset_vector_at(unsigned vector, bool with_u4)
{
    crt::bytes u3 = crt::pattern(bank_size, 10);
    u3[0x1FFC] = (unsigned char)(vector & 0xFF);
    u3[0x1FFD] = (unsigned char)(vector >> 8);
    std::vector<crt::packet> packets{{0, 0xA000, u3}};
    if (with_u4)
        packets.push_back({0, 0x8000, crt::pattern(bank_size, 11)});
    return crt::image(packets);
}

// A cartridge whose U3 bank 0 stays blank: no reset vector at all.
crt::bytes no_reset_vector()
{
    return crt::image({{0, 0x8000, crt::pattern(bank_size, 12)}, {1, 0xA000, crt::pattern(bank_size, 13)}});
}

// A whole cartridge and then bytes that hold no packet: up to 15 of them
// only warn; more, and neither a conversion nor the listing reads it whole.
crt::bytes bytes_after_last_packet(std::size_t count)
{
    return crt::image({{0, 0x8000, crt::pattern(bank_size, 14)}}) + crt::pattern(count, 15);
}

// A packet written over one bank of an earlier one, with its bytes: U3
// bank 3 alone, then 16 KiB over banks 2 and 3. Only bank 3 holds bytes
// written twice.
crt::bytes written_twice()
{
    crt::bytes both = crt::pattern(bank_size, 18) + crt::pattern(bank_size, 17);
    return crt::image({{0, 0x8000, crt::pattern(bank_size, 16)},
                       {3, 0xA000, crt::pattern(bank_size, 17)},
                       {1, 0xA000, both}});
}

// A header's hardware type and its EXROM and GAME lines (0 is active).
crt::bytes with_lines(crt::bytes file, unsigned exrom, unsigned game)
{
    file[0x18] = (unsigned char)exrom;
    file[0x19] = (unsigned char)game;
    return file;
}

// What the KERNAL looks for at $8000: the start addresses, then "CBM80".
crt::bytes cartridge_rom(std::size_t size, unsigned seed)
{
    crt::bytes rom = crt::pattern(size, seed);
    const unsigned char start[] = {0x09, 0x80, 0x09, 0x80, 0xC3, 0xC2, 0xCD, 0x38, 0x30};
    std::copy(std::begin(start), std::end(start), rom.begin());
    return rom;
}

// A normal 8K cartridge (EXROM active) and a normal 16K one (both lines
// active): start-up code starts them.
crt::bytes normal_8k()
{
    return with_lines(crt::image({{0, 0x8000, cartridge_rom(bank_size, 19)}}, 0), 0, 1);
}

crt::bytes normal_16k()
{
    return with_lines(crt::image({{0, 0x8000, cartridge_rom(bank_size, 20)}, {0, 0xA000, crt::pattern(bank_size, 21)}}, 0),
                      0, 0);
}

// Hardware type 1, a freezer: no start-up code serves it.
crt::bytes freezer()
{
    return with_lines(crt::image({{0, 0x8000, cartridge_rom(bank_size, 22)}}, 1), 0, 0);
}

// U4: two banks, an erased one, and a last bank of 100 bytes; U3: bank 5 alone.
crt::bytes pair_u4()
{
    return crt::pattern(2 * bank_size, 7) + erased(bank_size) + crt::pattern(100, 8);
}

crt::bytes pair_u3()
{
    return erased(5 * bank_size) + crt::pattern(bank_size, 9);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_page_inputs <folder>\n";
        return 2;
    }
    fs::path folder = argv[1];
    try {
        write_file(folder / "cut_short.crt", cut_short());
        write_file(folder / "bad_signature.crt", bad_signature());
        write_file(folder / "overwrites.crt", overwrites());
        write_file(folder / "other_hardware.crt", other_hardware());
        write_file(folder / "start_u3.crt", reset_vector_at(0xE010, true));
        write_file(folder / "start_u4.crt", reset_vector_at(0x8010, true));
        write_file(folder / "start_blank.crt", reset_vector_at(0x8010, false));
        write_file(folder / "start_outside.crt", reset_vector_at(0x0801, true));
        write_file(folder / "start_none.crt", no_reset_vector());
        write_file(folder / "trailing.crt", bytes_after_last_packet(20));
        write_file(folder / "stray.crt", bytes_after_last_packet(12));
        write_file(folder / "written_twice.crt", written_twice());
        write_file(folder / "normal_8k.crt", normal_8k());
        write_file(folder / "normal_16k.crt", normal_16k());
        write_file(folder / "freezer.crt", freezer());
        write_file(folder / "pair_U4.bin", pair_u4());
        write_file(folder / "pair_U3.bin", pair_u3());
        write_file(folder / "blank_U4.bin", erased(bank_size));
        write_file(folder / "blank_U3.bin", {});
    } catch (const std::exception& error) {
        std::cerr << "make_page_inputs: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
