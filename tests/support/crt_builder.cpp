/*
 * Builds .crt cartridge images in memory for the tests, and reads or patches big-endian fields in
 * them. An image is a 64-byte header followed by one CHIP packet for each entry of a list, in list
 * order, and that list can be generated for a range of banks with contents that tell banks and
 * chips apart.
 */
#include "crt_builder.h"

#include <algorithm>

namespace crt {

namespace {

void put16(bytes& out, unsigned value)
{
    out.push_back((unsigned char)(value >> 8));
    out.push_back((unsigned char)value);
}

void put32(bytes& out, unsigned long value)
{
    put16(out, (unsigned)(value >> 16) & 0xFFFF);
    put16(out, (unsigned)value & 0xFFFF);
}

}  // namespace

// Reads go through at(), so a field past the end throws. With a count above 4, only the last four
// bytes survive in the value.
std::uint32_t big_endian(const bytes& file, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value << 8 | file.at(at + i);
    return value;
}

void put_big_endian(bytes& file, std::size_t at, std::size_t count, std::uint32_t value)
{
    // Fills from the last byte backwards: $1234 over four bytes gives 00 00 12 34.
    for (std::size_t i = count; i-- > 0; value >>= 8)
        file.at(at + i) = (unsigned char)value;
}

bytes header(unsigned hardware_type, const std::string& name)
{
    std::string signature = "C64 CARTRIDGE   ";
    bytes out(signature.begin(), signature.end());
    put32(out, 64);
    put16(out, 0x0100);
    put16(out, hardware_type);
    out.push_back(1);  // EXROM
    out.push_back(0);  // GAME
    out.resize(32, 0);
    // Names longer than 32 bytes are cut; shorter ones are padded with zeros by the resize below.
    out.insert(out.end(), name.begin(), name.begin() + std::min<std::size_t>(name.size(), 32));
    out.resize(64, 0);
    return out;
}

bytes chip(const packet& p)
{
    bytes out = {'C', 'H', 'I', 'P'};
    // A negative total_length stands for the true size, 16 header bytes plus data; any other value
    // is written as given, even when it disagrees with the data.
    put32(out, p.total_length < 0 ? 16 + p.data.size() : (unsigned long)p.total_length);
    put16(out, p.chip_type);
    put16(out, p.bank);
    put16(out, p.load);
    put16(out, (unsigned)p.data.size());
    return out + p.data;
}

bytes image(const std::vector<packet>& packets, unsigned hardware_type, const std::string& name)
{
    bytes out = header(hardware_type, name);
    for (const packet& p : packets)
        out += chip(p);
    return out;
}

bytes pattern(std::size_t size, unsigned seed)
{
    bytes out(size);
    // Adding i >> 8 makes 256-byte pages differ: with seed 1, byte 0 is 37 and byte 256 is 38.
    for (std::size_t i = 0; i < size; ++i)
        out[i] = (unsigned char)(seed * 37 + i + (i >> 8));
    return out;
}

bytes bank_data(unsigned bank, bool u4, std::size_t size)
{
    // Gives each bank two seeds, such as 6 for U4 and 7 for U3 in bank 3.
    return pattern(size, bank * 2 + (u4 ? 0 : 1));
}

std::vector<packet> banks(on chips, unsigned first, unsigned last, const bank_fill& fill)
{
    std::vector<packet> packets;
    auto add = [&](unsigned bank, bool u4) {
        packets.push_back({bank, u4 ? 0x8000u : 0xA000u, fill ? fill(bank, u4) : bank_data(bank, u4)});
    };
    // Includes last; U4 comes before U3 within a bank, and first above last yields no packets.
    for (unsigned bank = first; bank <= last; ++bank) {
        if (chips != on::u3)
            add(bank, true);
        if (chips != on::u4)
            add(bank, false);
    }
    return packets;
}

bytes& operator+=(bytes& target, const bytes& more)
{
    target.insert(target.end(), more.begin(), more.end());
    return target;
}

bytes operator+(bytes left, const bytes& right)
{
    // The left side is a copy, so the caller's bytes stay unchanged.
    return left += right;
}

std::vector<packet> operator+(std::vector<packet> left, const std::vector<packet>& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

}  // namespace crt
