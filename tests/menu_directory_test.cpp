// The directory of a menu cartridge read back from its chips as an EasyFS
// reader reads it: only where U3 bank 0 holds "EF-Name:" at $1B00; entries
// of 24 bytes from $0000 until the type $1F (whatever the flags beside it)
// or 255 entries; a type that no menu of ours writes named by its number;
// a program's kind with the load address from its first two bytes, where
// its entry says it lies in the banks' stream (ROML, then ROMH). The
// images here are written byte by byte in the test; the listing of a
// cartridge that -m built is the black-box suites' to check.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_table.h"
#include "easyflash/chip_images.h"
#include "listing/menu_directory.h"

namespace {

using bytes = std::vector<unsigned char>;

constexpr std::size_t entry_size = 24;
constexpr std::size_t name_block = 0x1B00;
const bytes tag = {0x65, 0x66, 0x2D, 0x6E, 0x41, 0x4D, 0x45, 0x3A};  // "EF-Name:"

// A directory entry: the name's bytes (padded with 0), the flags byte, the
// bank, the offset and the size, little-endian.
bytes entry(const bytes& name, unsigned flags, unsigned bank, unsigned offset, unsigned size)
{
    bytes e(entry_size, 0);
    std::memcpy(e.data(), name.data(), std::min<std::size_t>(name.size(), 16));
    e[16] = (unsigned char)flags;
    e[17] = (unsigned char)bank;
    e[18] = (unsigned char)(bank >> 8);
    e[19] = (unsigned char)offset;
    e[20] = (unsigned char)(offset >> 8);
    e[21] = (unsigned char)size;
    e[22] = (unsigned char)(size >> 8);
    e[23] = (unsigned char)(size >> 16);
    return e;
}

bytes text(const std::string& letters)
{
    return bytes(letters.begin(), letters.end());
}

// U3 bank 0: the entries from $0000, $FF after them, and at $1B00 the tag
// (when given) and the title.
bytes bank_0(const std::vector<bytes>& entries, const bytes& name_tag, const bytes& title)
{
    bytes u3(0x2000, 0xFF);
    std::size_t at = 0;
    for (const bytes& e : entries) {
        std::memcpy(u3.data() + at, e.data(), e.size());
        at += e.size();
    }
    std::memcpy(u3.data() + name_block, name_tag.data(), name_tag.size());
    bytes padded = title;
    padded.resize(16, 0);
    std::memcpy(u3.data() + name_block + name_tag.size(), padded.data(), padded.size());
    return u3;
}

struct directory_case {
    std::string name;
    bytes u4;
    bytes u3;
    bool found;
    std::string title;
    std::vector<std::string> rows;  // "number name|kind|bank|offset|size"
};

std::string described(const menu_directory_row& row)
{
    return std::to_string(row.number) + " " + row.name + "|" + kind_words(row) + "|" + std::to_string(row.bank) + "|"
        + std::to_string(row.offset) + "|" + std::to_string(row.size);
}

std::vector<directory_case> directory_cases()
{
    std::vector<directory_case> cases;
    const std::vector<bytes> one = {entry(text("GAME"), 0x70, 1, 0, 8192)};
    cases.push_back({"no name block", {}, bank_0(one, bytes(8, 0xFF), text("GAMES")), false, "", {}});
    cases.push_back({"a name block one byte off", {}, bank_0(one, text("EF-NAME:"), text("GAMES")), false, "", {}});
    cases.push_back({"one entry", {}, bank_0(one, tag, text("GAMES")), true, "GAMES", {"1 GAME|8K cartridge|1|0|8192"}});
    cases.push_back({"the end at the first entry, flags beside its type",
                     {}, bank_0({entry(text("GAME"), 0x7F, 1, 0, 8192)}, tag, text("EMPTY")), true, "EMPTY", {}});
    cases.push_back({"an empty title", {}, bank_0(one, tag, {}), true, "", {"1 GAME|8K cartridge|1|0|8192"}});

    // Every kind; flags beside the type do not change it; an unknown type
    // by its number; the end flagged too. The program's load address is
    // its first two bytes in U4 bank 2 at $0010.
    bytes u4(3 * 0x2000, 0xFF);
    u4[2 * 0x2000 + 0x10] = 0x00;
    u4[2 * 0x2000 + 0x11] = 0xC0;
    cases.push_back({"every kind and an unknown type", u4,
                     bank_0({entry(text("TOOL"), 0x61, 2, 0x10, 300), entry(text("EIGHT"), 0x70, 1, 0, 8192),
                             entry(text("SIXTEEN"), 0x11, 3, 0, 16384), entry(text("ULTIMAX"), 0x72, 4, 0, 16384),
                             entry(text("ROMH"), 0x73, 5, 0, 8192), entry(text("ODD"), 0x65, 6, 7, 9),
                             entry(text("HIDDEN"), 0xE1, 2, 0x10, 300), entry(text("GONE"), 0x1F, 9, 9, 9),
                             entry(text("AFTER"), 0x70, 1, 0, 8192)},
                            tag, text("KINDS")),
                     true, "KINDS",
                     {"1 TOOL|program at $C000|2|16|300", "2 EIGHT|8K cartridge|1|0|8192",
                      "3 SIXTEEN|16K cartridge|3|0|16384", "4 ULTIMAX|Ultimax cartridge|4|0|16384",
                      "5 ROMH|Ultimax cartridge|5|0|8192", "6 ODD|type $05|6|7|9", "7 HIDDEN|program at $C000|2|16|300"}});

    // A program that starts on the last byte of ROML: its high byte is
    // ROMH's first. One in a bank past the images: erased flash, $FFFF.
    bytes u4_edge(2 * 0x2000, 0xFF);
    u4_edge[0x2000 + 0x1FFF] = 0x01;
    bytes u3_edge = bank_0({entry(text("EDGE"), 0x61, 1, 0x1FFF, 2), entry(text("FAR"), 0x61, 300, 0, 2)}, tag,
                           text("EDGES"));
    u3_edge.resize(2 * 0x2000, 0xFF);
    u3_edge[0x2000] = 0x08;
    cases.push_back({"a program across ROML and ROMH, one past the images", u4_edge, u3_edge, true, "EDGES",
                     {"1 EDGE|program at $0801|1|8191|2", "2 FAR|program at $FFFF|300|0|2"}});

    // 256 entries and no end: an EasyFS reader stops at 255.
    std::vector<bytes> full;
    std::vector<std::string> listed;
    for (unsigned i = 0; i < 256; ++i) {
        full.push_back(entry(text("E" + std::to_string(i)), 0x70, 1 + i % 63, 0, 8192));
        if (i < 255)
            listed.push_back(std::to_string(i + 1) + " E" + std::to_string(i) + "|8K cartridge|" + std::to_string(1 + i % 63)
                             + "|0|8192");
    }
    cases.push_back({"255 entries and a 256th", {}, bank_0(full, tag, text("FULL")), true, "FULL", listed});

    // Names of 16 bytes fill the field; the C64's pound, up arrow and left
    // arrow are themselves; a byte no name holds is '?'.
    bytes odd_name = {'A', 0x5C, 0x5D, 0x5E, 0x5F, 0x01, 0xC1, ' ', '!', '@', 'Z', '[', '0', '9', ':', '?'};
    cases.push_back({"names of 16 characters and the C64's own", {},
                     bank_0({entry(text("SIXTEEN CHARS 16"), 0x70, 1, 0, 8192), entry(odd_name, 0x70, 2, 0, 8192)}, tag,
                            bytes{'T', 0x5C, 0x5E, 0x5F, 'T', 'I', 'T', 'L', 'E', ' ', 'O', 'F', ' ', '1', '6', '!'}),
                     true, "T\u00A3\u2191\u2190TITLE OF 16!",
                     {"1 SIXTEEN CHARS 16|8K cartridge|1|0|8192",
                      "2 A\u00A3]\u2191\u2190?? !@Z[09:?|8K cartridge|2|0|8192"}});
    return cases;
}

void reads_as_an_easyfs_reader(const directory_case& c)
{
    auto images = std::make_unique<chip_images>();
    erase(*images);
    std::copy(c.u4.begin(), c.u4.end(), images->u4);
    images->u4_length = std::int64_t(c.u4.size());
    std::copy(c.u3.begin(), c.u3.end(), images->u3);
    images->u3_length = std::int64_t(c.u3.size());
    menu_directory menu = read_menu_directory(*images);
    EXPECT_EQ(menu.found, c.found);
    EXPECT_EQ(menu.title, c.title);
    std::vector<std::string> rows;
    for (const menu_directory_row& row : menu.rows)
        rows.push_back(described(row));
    EXPECT_EQ(rows, c.rows);
}

const bool registered = register_named<directory_case>("table/menu_directory", "reads_as_an_easyfs_reader",
                                                       directory_cases(), reads_as_an_easyfs_reader);

}  // namespace
