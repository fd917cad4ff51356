// Writes the two benchmark inputs:
//   full image: a header and 128 packets of 8 KiB, banks 0 to 63 at $8000
//               and at $A000 (1,050,688 bytes);
//   large image: the full image, then stretches of junk without "CHIP",
//               each followed by a packet that overwrites an earlier bank,
//               up to the requested size (64 MiB by default).
// Usage: make_inputs <full.crt> <large.crt> [large size in bytes]
// The contents come from a fixed seed: every run writes the same files.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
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

// Junk and packets share what is left after the full image: one packet per
// 16 KiB or so, the junk spread evenly in front of them, so the file ends
// exactly at the end of the last packet's data.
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
        put_junk(out, std::size_t(after - before));
        out += crt::chip({unsigned(i * 7 % chip_banks), i % 2 ? 0xA000u : 0x8000u, noise_bank()});
    }
    return out;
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
    return ok ? 0 : 1;
}
