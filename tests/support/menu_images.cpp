#include "menu_images.h"

#include <algorithm>
#include <cstdio>

#include "chip_sizes.h"
#include "console_texts.h"
#include "menu/menu_code.h"

namespace menu_side {

using crt::operator+=;

namespace {

void put(bytes& chip, std::size_t at, const unsigned char* from, std::size_t size)
{
    if (size == 0)
        return;
    if (chip.size() < at + size)
        chip.resize(at + size, 0xFF);
    std::copy(from, from + size, chip.begin() + long(at));
}

// A byte of a bank's 16 KiB: the first 8 KiB in U4, the rest in U3.
void put_in_bank(c64::chip_images& out, unsigned bank, std::size_t in_bank, unsigned char value)
{
    bytes& chip = in_bank < bank_size ? out.u4 : out.u3;
    put(chip, bank * bank_size + in_bank % bank_size, &value, 1);
}

// What a cartridge's byte at the address is in its bank's 16 KiB: $8000 on
// ROML then ROMH, $E000 on ROMH.
std::size_t in_bank_of(unsigned address)
{
    return address >= 0xE000 ? address - 0xE000 + bank_size : address - 0x8000;
}

bytes directory_and_name(const std::vector<entry>& entries, const std::vector<placed>& where,
                         const std::string& title)
{
    bytes block(0x1B18, 0xFF);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        unsigned char* e = block.data() + 24 * i;
        std::fill(e, e + 16, 0);
        std::copy(entries[i].shown.begin(), entries[i].shown.end(), e);
        e[16] = (unsigned char)(0x60 + entries[i].type);
        e[17] = (unsigned char)where[i].bank;
        e[18] = (unsigned char)(where[i].bank >> 8);
        e[19] = (unsigned char)where[i].offset;
        e[20] = (unsigned char)(where[i].offset >> 8);
        e[21] = (unsigned char)where[i].size;
        e[22] = (unsigned char)(where[i].size >> 8);
        e[23] = (unsigned char)(where[i].size >> 16);
    }
    const char tag[] = "\x65\x66\x2D\x6E\x41\x4D\x45\x3A";
    std::copy(tag, tag + 8, block.begin() + 0x1B00);
    std::fill(block.begin() + 0x1B08, block.end(), 0);
    std::copy(title.begin(), title.end(), block.begin() + 0x1B08);
    return block;
}

std::string kind_text(const entry& e)
{
    switch (e.type) {
    case cartridge_8k: return "8K cartridge";
    case cartridge_16k: return "16K cartridge";
    case ultimax:
    case ultimax_romh: return "Ultimax cartridge";
    case program: break;
    }
    char text[24];
    std::snprintf(text, sizeof text, "program at $%04X", e.load);
    return text;
}

}  // namespace

entry cartridge(const std::string& file, const std::string& shown, kind type, std::vector<crt::packet> packets)
{
    bytes contents = crt::header(0);
    contents[0x18] = type == ultimax || type == ultimax_romh ? 1 : 0;  // EXROM
    contents[0x19] = type == cartridge_8k ? 1 : 0;                     // GAME
    for (const crt::packet& p : packets)
        contents += crt::chip(p);
    return {file, contents, shown, type, std::move(packets), 0};
}

entry program_file(const std::string& file, const std::string& shown, unsigned load, const bytes& body)
{
    bytes contents = {(unsigned char)load, (unsigned char)(load >> 8)};
    contents += body;
    return {file, contents, shown, program, {}, load};
}

std::vector<placed> layout(const std::vector<entry>& entries)
{
    std::vector<placed> where(entries.size());
    unsigned bank = 1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].type != program)
            where[i] = {bank++, 0, entries[i].type == cartridge_8k || entries[i].type == ultimax_romh ? 8192u : 16384u};
    unsigned stream = bank * 16384;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].type != program)
            continue;
        where[i] = {stream / 16384, stream % 16384, unsigned(entries[i].contents.size())};
        stream += unsigned(entries[i].contents.size());
    }
    return where;
}

c64::chip_images images(const std::vector<entry>& entries, const std::string& title, bool padded)
{
    c64::chip_images out;
    put(out.u4, 0, menu_program.data(), menu_program.size());
    bytes bank0 = directory_and_name(entries, layout(entries), title);
    put(out.u3, 0, bank0.data(), bank0.size());
    put(out.u3, 0x1B18, boot_code.data(), boot_code.size());
    std::vector<placed> where = layout(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const entry& e = entries[i];
        if (e.type == program) {
            for (std::size_t b = 0; b < e.contents.size(); ++b) {
                std::size_t stream = where[i].bank * 16384 + where[i].offset + b;
                put_in_bank(out, unsigned(stream / 16384), stream % 16384, e.contents[b]);
            }
            continue;
        }
        for (const crt::packet& p : e.packets)
            for (std::size_t b = 0; b < p.data.size(); ++b)
                put_in_bank(out, where[i].bank, in_bank_of(p.load) + b, p.data[b]);
    }
    if (padded) {
        out.u4.resize(chip_size, 0xFF);
        out.u3.resize(chip_size, 0xFF);
    }
    return out;
}

std::string run_text(const std::vector<entry>& entries, const std::string& title, const std::string& stem)
{
    std::vector<placed> where = layout(entries);
    std::string text = texts::banner() + "Menu title: " + title + "\n\n"
        + "entry  name              kind                bank   size\n";
    unsigned last = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        char row[96];
        std::snprintf(row, sizeof row, "%5zu  %-16s  %-17s  %5u  %5u\n", i + 1, entries[i].shown.c_str(),
                      kind_text(entries[i]).c_str(), where[i].bank, where[i].size);
        text += row;
        unsigned end_bank = entries[i].type == program ? (where[i].bank * 16384 + where[i].offset + where[i].size - 1) / 16384
                                                       : where[i].bank;
        last = std::max(last, end_bank);
    }
    text += "\nU4 output file: \n" + stem + "_U4.bin\n\nU3 output file: \n" + stem + "_U3.bin\n\n";
    std::size_t count = entries.size();
    text += "Cartridge with a menu: " + std::to_string(count) + (count == 1 ? " entry" : " entries") + " in "
        + (last == 1 ? std::string("bank 1") : "banks 1 to " + std::to_string(last)) + ", "
        + std::to_string(63 - last) + (63 - last == 1 ? " bank" : " banks") + " free.\n";
    return text + texts::done();
}

}  // namespace menu_side
