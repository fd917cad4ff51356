#include "crt_builder.h"

#include <algorithm>
#include <stdexcept>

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

unsigned get16(const bytes& in, std::size_t at)
{
    return unsigned(in.at(at)) << 8 | in.at(at + 1);
}

}  // namespace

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
    out.insert(out.end(), name.begin(), name.begin() + std::min<std::size_t>(name.size(), 32));
    out.resize(64, 0);
    return out;
}

bytes chip(const packet& p)
{
    bytes out = {'C', 'H', 'I', 'P'};
    put32(out, p.total_length < 0 ? 16 + p.data.size() : (unsigned long)p.total_length);
    put16(out, p.chip_type);
    put16(out, p.bank);
    put16(out, p.load);
    put16(out, (unsigned)p.data.size());
    return out + p.data;
}

bytes image(const std::vector<packet>& packets, unsigned hardware_type)
{
    bytes out = header(hardware_type);
    for (const packet& p : packets)
        out += chip(p);
    return out;
}

bytes pattern(std::size_t size, unsigned seed)
{
    bytes out(size);
    for (std::size_t i = 0; i < size; ++i)
        out[i] = (unsigned char)(seed * 37 + i + (i >> 8));
    return out;
}

bytes& operator+=(bytes& target, const bytes& more)
{
    target.insert(target.end(), more.begin(), more.end());
    return target;
}

bytes operator+(bytes left, const bytes& right)
{
    return left += right;
}

chips expected_chips(const bytes& file)
{
    chips result;
    std::size_t at = get16(file, 16) << 16 | get16(file, 18);
    while (at + 16 <= file.size()) {
        if (file[at] != 'C' || file[at + 1] != 'H' || file[at + 2] != 'I' || file[at + 3] != 'P')
            throw std::runtime_error("no CHIP at offset " + std::to_string(at));
        std::size_t total = get16(file, at + 4) << 16 | get16(file, at + 6);
        std::size_t bank = file[at + 11];
        std::size_t size = get16(file, at + 14);
        if (at + 16 + size > file.size())
            throw std::runtime_error("packet at offset " + std::to_string(at) + " is cut short");
        bytes& target = file[at + 12] == 0x80 ? result.u4 : result.u3;
        std::size_t offset = bank * size;
        if (size > 0 && target.size() < offset + size)
            target.resize(offset + size, 0xFF);
        std::copy_n(file.begin() + long(at + 16), size, target.begin() + long(offset));
        at += std::max<std::size_t>(total, 16 + size);
    }
    result.trailing = at < file.size() ? file.size() - at : 0;
    return result;
}

}  // namespace crt
