// Writes the benchmark inputs:
//   full image: a header and 128 packets of 8 KiB, banks 0 to 63 at $8000
//               and at $A000 (1,050,688 bytes);
//   large image: the full image, then packets that write an earlier bank
//               again with the same bytes, each followed by a stretch of
//               junk without "CHIP" that its length field announces, up to
//               the requested size (64 MiB by default);
//   beside the full image, for start-up code (-s): normal16k.crt, a normal
//               16K cartridge of one 16 KiB packet, and ocean512k.crt, an
//               Ocean cartridge of 64 banks of 8 KiB at $8000; for a menu
//               (-m): normal8k.crt, a normal 8K cartridge of one 8 KiB packet.
// Usage: make_inputs <full.crt> <large.crt> [large size in bytes]
// The contents come from a fixed seed: every run writes the same files.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "chip_sizes.h"
#include "crt_builder.h"

namespace {

using crt::bytes;
using crt::operator+=;

constexpr std::uint64_t default_large_size = 64ull * 1024 * 1024;
constexpr std::size_t packet_size = 16 + bank_size;

std::mt19937 noise(20240601);

bytes noise_bank()
{
    bytes data(bank_size);
    for (unsigned char& byte : data)
        byte = static_cast<unsigned char>(noise());
    return data;
}

// Random bytes without a single 'C', so no "CHIP" can begin among them.
void put_junk(bytes& out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        auto value = static_cast<unsigned char>(noise());
        out.push_back(value == 'C' ? 'c' : value);
    }
}

bytes full_image()
{
    return crt::image(crt::banks(crt::on::both, 0, chip_banks - 1, [](unsigned, bool) { return noise_bank(); }),
                      crt::easyflash, "ROMTWINE BENCHMARK");
}

// The data of the full image's packet of that bank and load address: the
// packets stand one after another from offset 64, 8 KiB each.
bytes bank_of(const bytes& full, unsigned bank, unsigned load)
{
    for (std::size_t at = 64; at + packet_size <= full.size(); at += packet_size)
        if (full[at + 11] == bank && full[at + 12] == load >> 8)
            return bytes(full.begin() + long(at + 16), full.begin() + long(at + packet_size));
    return {};
}

// Junk and packets share what is left after the full image: one packet per
// 16 KiB or so, the junk spread evenly behind them as each packet's padding,
// so the file ends exactly where the last packet's length field says.
bytes large_image(const bytes& full, std::uint64_t size)
{
    bytes out = full;
    std::uint64_t rest = size > full.size() ? size - full.size() : 0;
    std::uint64_t packets = rest / (2 * packet_size);
    if (packets == 0)
        return out;
    std::uint64_t junk = rest - packets * packet_size;
    out.reserve(size);
    for (std::uint64_t i = 0; i < packets; ++i) {
        std::uint64_t before = junk * i / packets;
        std::uint64_t after = junk * (i + 1) / packets;
        unsigned bank = unsigned(i * 7 % chip_banks);
        unsigned load = i % 2 ? 0xA000u : 0x8000u;
        crt::packet p{bank, load, bank_of(full, bank, load)};
        p.total_length = long(packet_size + (after - before));
        out += crt::chip(p);
        put_junk(out, std::size_t(after - before));
    }
    return out;
}

// A cartridge the KERNAL starts: "CBM80" at $8004 of its first bank.
bytes with_cbm80(bytes data)
{
    const unsigned char cbm80[] = {0x00, 0x80, 0x00, 0x80, 0xC3, 0xC2, 0xCD, 0x38, 0x30};
    std::copy(std::begin(cbm80), std::end(cbm80), data.begin());
    return data;
}

// Hardware type, then the EXROM and GAME lines (0: active).
bytes cartridge(const std::vector<crt::packet>& packets, unsigned type, unsigned char exrom, unsigned char game)
{
    bytes image = crt::image(packets, type, "ROMTWINE BENCHMARK");
    image[0x18] = exrom;
    image[0x19] = game;
    return image;
}

bytes normal_16k()
{
    bytes data = noise_bank();
    data += noise_bank();
    return cartridge({{0, 0x8000, with_cbm80(data)}}, 0, 0, 0);
}

bytes normal_8k()
{
    return cartridge({{0, 0x8000, with_cbm80(noise_bank())}}, 0, 0, 1);
}

bytes ocean_512k()
{
    std::vector<crt::packet> packets;
    for (unsigned bank = 0; bank < chip_banks; ++bank)
        packets.push_back({bank, 0x8000, bank == 0 ? with_cbm80(noise_bank()) : noise_bank()});
    return cartridge(packets, 5, 0, 1);
}

bool save(const std::string& name, const bytes& data)
{
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    file.close();
    if (!file) {
        std::cerr << "make_inputs: cannot write " << name << '\n';
        return false;
    }
    std::cout << name << ": " << data.size() << " bytes\n";
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: make_inputs <full.crt> <large.crt> [large size in bytes]\n";
        return 2;
    }
    std::uint64_t large_size = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : default_large_size;
    bytes full = full_image();
    bool ok = save(argv[1], full);
    ok = save(argv[2], large_image(full, large_size)) && ok;
    std::string folder = std::string(argv[1]).substr(0, std::string(argv[1]).find_last_of('/') + 1);
    ok = save(folder + "normal16k.crt", normal_16k()) && ok;
    ok = save(folder + "ocean512k.crt", ocean_512k()) && ok;
    ok = save(folder + "normal8k.crt", normal_8k()) && ok;
    return ok ? 0 : 1;
}
