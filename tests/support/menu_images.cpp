#include "menu_images.h"

#include <algorithm>
#include <cstdio>

#include "chip_sizes.h"
#include "console_texts.h"
#include "menu_image.h"
#include "startup_texts.h"

namespace menu_side {

using crt::operator+=;

namespace {

// A cartridge's bytes as its mode shows them in its bank's 16 KiB: $8000
// on ROML then ROMH, $E000 on ROMH; $FF between packets, none after the last.
void place(bytes& window, std::size_t at, const bytes& data)
{
    if (window.size() < at + data.size())
        window.resize(at + data.size(), 0xFF);
    std::copy(data.begin(), data.end(), window.begin() + long(at));
}

}  // namespace

bool kernal_finds(const entry& e)
{
    if (e.type != cartridge_8k && e.type != cartridge_16k)
        return true;
    static const bytes cbm80 = {0xC3, 0xC2, 0xCD, 0x38, 0x30};
    bytes roml = composed(e).roml;
    return roml.size() >= 9 && std::equal(cbm80.begin(), cbm80.end(), roml.begin() + 4);
}

menu_image::entry composed(const entry& e)
{
    menu_image::entry out{e.shown, menu_image::kind(e.type), {}, {}, {}};
    if (e.type == program) {
        out.program = e.contents;
        return out;
    }
    for (const crt::packet& p : e.packets) {
        for (std::size_t b = 0; b < p.data.size(); ++b) {
            std::size_t in_bank = (p.load >= 0xE000 ? p.load - 0xE000 + bank_size : p.load - 0x8000) + b;
            place(in_bank < bank_size ? out.roml : out.romh, in_bank % bank_size, {p.data[b]});
        }
    }
    return out;
}

namespace {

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
    std::vector<menu_image::entry> composed_entries;
    for (const entry& e : entries)
        composed_entries.push_back(composed(e));
    menu_image::images made = menu_image::compose(title, composed_entries);
    if (padded) {
        made.u4.resize(chip_size, 0xFF);
        made.u3.resize(chip_size, 0xFF);
    }
    return {made.u4, made.u3};
}

std::string run_text(const std::vector<entry>& entries, const std::string& title, const std::string& stem)
{
    std::vector<placed> where = layout(entries);
    std::string text = texts::banner();
    for (const entry& e : entries)
        if (!kernal_finds(e))
            text += "Input filename:  \n" + e.file + "\n\n" + texts::no_cbm80_warning;
    text += "Menu title: " + title + "\n\n"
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
