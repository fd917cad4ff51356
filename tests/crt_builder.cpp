/*
 * Builds cartridge images in memory and, in the other direction, works out what chip contents an
 * image holds. Writing appends packets to a padded header, with the wider numeric fields stored
 * high byte first. Reading starts at the offset in the header's length field, walks from packet to
 * packet and copies data into two chip buffers, throwing on a wrong tag or cut data. Joining
 * slices two such buffers back into packets.
 */
#include "crt_builder.h"

#include <algorithm>
#include <stdexcept>

#include "chip_sizes.h"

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

// The checked at() throws std::out_of_range, so a file shorter than 20 bytes already fails on the
// header length.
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
    // The fields so far take 26 bytes; zeros fill up to offset 32, where the name starts.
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

// The i >> 8 term shifts each 256-byte page by one, so neighbouring pages differ: with seed 1,
// byte 0 is 37 and byte 256 is 38.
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
    std::vector<bool> u4_written, u3_written;
    std::size_t at = get16(file, 16) << 16 | get16(file, 18);
    while (at + 16 <= file.size()) {
        if (file[at] != 'C' || file[at + 1] != 'H' || file[at + 2] != 'I' || file[at + 3] != 'P')
            throw std::runtime_error("no CHIP at offset " + std::to_string(at));
        std::size_t total = get16(file, at + 4) << 16 | get16(file, at + 6);
        placement p = {at, file[at + 11], get16(file, at + 12), get16(file, at + 14), file[at + 12] == 0x80, false};
        if (at + 16 + p.size > file.size())
            throw std::runtime_error("packet at offset " + std::to_string(at) + " is cut short");
        bytes& target = p.u4 ? result.u4 : result.u3;
        std::vector<bool>& written = p.u4 ? u4_written : u3_written;
        // The start scales with the packet's own size: bank 3 with 40 bytes begins at 120.
        std::size_t offset = p.bank * p.size;
        if (p.size > 0 && target.size() < offset + p.size) {
            // Skipped ranges read as erased flash but stay unmarked, so filling them later is no
            // overwrite.
            target.resize(offset + p.size, 0xFF);
            written.resize(offset + p.size, false);
        }
        for (std::size_t i = offset; i < offset + p.size; ++i) {
            p.overwrites = p.overwrites || written[i];
            written[i] = true;
        }
        std::copy_n(file.begin() + long(at + 16), p.size, target.begin() + long(offset));
        result.packets.push_back(p);
        // A length field that is too small cannot stall the walk: 40 data bytes with a total of 0
        // still advance 56.
        at += std::max<std::size_t>(total, 16 + p.size);
    }
    // A large total can carry the offset past the end, where the unsigned subtraction would wrap.
    result.trailing = at < file.size() ? file.size() - at : 0;
    return result;
}

bytes joined(const bytes& u4, const bytes& u3)
{
    bytes out = header(easyflash, "EasyFlash");
    for (unsigned bank = 0; bank < chip_banks; ++bank)
        for (const bytes* chip_image : {&u4, &u3}) {
            // Both ends are clamped, so banks beyond a short image give an empty slice, which
            // counts as blank below.
            std::size_t from = std::min(chip_image->size(), bank * bank_size);
            std::size_t to = std::min(chip_image->size(), from + bank_size);
            bytes data(chip_image->begin() + long(from), chip_image->begin() + long(to));
            if (std::all_of(data.begin(), data.end(), [](unsigned char b) { return b == 0xFF; }))
                continue;
            data.resize(bank_size, 0xFF);
            out += chip({bank, chip_image == &u4 ? 0x8000u : 0xA000u, data});
        }
    return out;
}

}  // namespace crt
