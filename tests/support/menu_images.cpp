/*
 * Makes menu entries as input files and predicts what a run over them must give: the two images
 * and the console's text. Both predictions turn each entry into the bytes its mode shows and take
 * the banks from the same layout, so the table and the images agree. Callers pass the entries in
 * the order of the files; each prediction sorts them itself, since the warnings follow the given
 * order and the table the menu's.
 */
#include "menu_images.h"

#include <algorithm>
#include <cstdio>

#include "chip_sizes.h"
#include "console_texts.h"
#include "crt_model.h"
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
    // Only 8K and 16K cartridges depend on the KERNAL's look for CBM80 at $8004; an Ultimax one
    // brings its own reset vector, and a program is not started that way.
    if (e.type != cartridge_8k && e.type != cartridge_16k)
        return true;
    const menu_image::entry shown = composed(e);
    return crt::kernal_runs(shown.roml, shown.romh, 0, e.type == cartridge_16k);
}

menu_image::entry composed(const entry& e)
{
    menu_image::entry out{e.shown, e.type, {}, {}, {}};
    if (e.type == program) {
        out.program = e.contents;
        return out;
    }
    for (const crt::packet& p : e.packets) {
        for (std::size_t b = 0; b < p.data.size(); ++b) {
            // Goes byte by byte, as a packet at $8000 longer than 8 KiB runs on into ROMH. The
            // packet's bank is not looked at, so all packets are taken as lying in one bank.
            std::size_t in_bank = (p.load >= 0xE000 ? p.load - 0xE000 + bank_size : p.load - 0x8000) + b;
            place(in_bank < bank_size ? out.roml : out.romh, in_bank % bank_size, {p.data[b]});
        }
    }
    return out;
}

namespace {

std::string kind_text(const entry& e)
{
    std::string word = menu_image::table_word(e.type);
    if (e.type != program)
        return word;
    char at[16];
    std::snprintf(at, sizeof at, " at $%04X", e.load);
    return word + at;
}

// A name as the console shows it: £, ↑ and ← in UTF-8.
std::string console_name(const std::string& name)
{
    std::string text;
    // Each of these codes becomes two or three bytes, so the result's length is no measure of its
    // columns.
    for (char c : name)
        text += c == '\x5C' ? "\u00A3" : c == '\x5E' ? "\u2191" : c == '\x5F' ? "\u2190" : std::string(1, c);
    return text;
}

}  // namespace

entry cartridge(const std::string& file, const std::string& shown, kind type, std::vector<crt::packet> packets)
{
    bytes contents = crt::header(0);
    // The lines are active at 0: 8K is EXROM 0 and GAME 1, 16K has both at 0, and Ultimax is EXROM
    // 1 and GAME 0.
    contents[0x18] = type == ultimax || type == ultimax_romh ? 1 : 0;  // EXROM
    contents[0x19] = type == cartridge_8k ? 1 : 0;                     // GAME
    for (const crt::packet& p : packets)
        contents += crt::chip(p);
    return {file, contents, shown, type, std::move(packets), 0};
}

entry program_file(const std::string& file, const std::string& shown, unsigned load, const bytes& body)
{
    // Low byte first: a load address of $0801 gives $01, $08.
    bytes contents = {(unsigned char)load, (unsigned char)(load >> 8)};
    contents += body;
    return {file, contents, shown, program, {}, load};
}

std::vector<entry> in_menu_order(const std::vector<entry>& entries)
{
    std::vector<std::string> names;
    for (const entry& e : entries)
        names.push_back(e.shown);
    std::vector<entry> ordered;
    for (std::size_t i : menu_image::menu_order(names))
        ordered.push_back(entries[i]);
    return ordered;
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
    const std::vector<entry> ordered = in_menu_order(entries);
    std::vector<menu_image::entry> composed_entries;
    std::size_t width = 16;
    for (const entry& e : ordered) {
        composed_entries.push_back(composed(e));
        width = std::max(width, e.shown.size());
    }
    std::vector<menu_image::placed> where = menu_image::layout(composed_entries);
    // Each file's warning as it is read, in the order given.
    std::string text = texts::banner();
    for (const entry& e : entries)
        if (!kernal_finds(e))
            text += "Input filename:  \n" + e.file + "\n\n" + texts::no_cbm80_warning;
    // The name column is width + 2 wide: "name" and width - 2 spaces here, the padded name and two
    // spaces in the rows below.
    text += "Menu title: " + console_name(title) + "\n\n"
        + "entry  name" + std::string(width - 2, ' ') + "kind                bank   size\n";
    unsigned last = 0;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        char number[32], rest[64];
        std::snprintf(number, sizeof number, "%5zu  ", i + 1);
        std::snprintf(rest, sizeof rest, "  %-17s  %5u  %5u\n", kind_text(ordered[i]).c_str(), where[i].bank,
                      where[i].size);
        // The padding counts the PETSCII name, one byte a column, not its longer UTF-8 form.
        text += number + console_name(ordered[i].shown) + std::string(width - ordered[i].shown.size(), ' ') + rest;
        // The - 1 takes the bank of the program's last byte: 16384 bytes from bank 2, offset 0 end
        // in bank 2, as 49151 / 16384 gives, not in bank 3.
        unsigned end_bank = ordered[i].type == program ? (where[i].bank * 16384 + where[i].offset + where[i].size - 1) / 16384
                                                       : where[i].bank;
        last = std::max(last, end_bank);
    }
    text += "\nU4 output file: \n" + stem + "_U4.bin\n\nU3 output file: \n" + stem + "_U3.bin\n\n";
    std::size_t count = entries.size();
    // Bank 0 is the menu's, which leaves 63 for the entries: with 3 as the last one used, 60 are
    // free.
    text += "Cartridge with a menu: " + std::to_string(count) + (count == 1 ? " entry" : " entries") + " in "
        + (last == 1 ? std::string("bank 1") : "banks 1 to " + std::to_string(last)) + ", "
        + std::to_string(63 - last) + (63 - last == 1 ? " bank" : " banks") + " free.\n";
    return text + texts::done();
}

}  // namespace menu_side
