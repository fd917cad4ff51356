/*
 * Composes the two chip images of a menu cartridge from a title and entries in any order. The
 * entries are sorted by name and each is given its place; then bank 0's fixed parts, the entries'
 * bytes and the directory are written through one helper that grows the chips. The sorted order
 * ties these together: one index picks an entry, its place, its directory row and the rest of its
 * name.
 */
#include "menu_image.h"

#include <algorithm>

#include "menu/menu_code.h"

namespace menu_image {

namespace {

constexpr std::size_t bank_size = c64::flash_bank_size;
constexpr std::size_t entry_size = 24;
constexpr std::size_t long_names = 0x1000;

void put(bytes& chip, std::size_t at, const bytes& data)
{
    if (data.empty())
        return;  // no write: an image ends after its highest written byte
    // A gap up to `at` is filled with $FF, as erased flash reads; bytes already there are
    // overwritten, which compose needs to lay the directory over its filler.
    if (chip.size() < at + data.size())
        chip.resize(at + data.size(), 0xFF);
    std::copy(data.begin(), data.end(), chip.begin() + std::ptrdiff_t(at));
}

// The part of the name from `from`, 16 bytes padded with 0.
void put_name(bytes& chip, std::size_t at, const std::string& name, std::size_t from = 0)
{
    // A name with 16 or more characters left fills the field with no 0 after it, and one that ends
    // at or before `from` leaves it all 0.
    bytes field(16, 0);
    for (std::size_t i = 0; i < 16 && from + i < name.size(); ++i)
        field[i] = (unsigned char)name[from + i];
    put(chip, at, field);
}

}  // namespace

const char* screen_word(kind type)
{
    switch (type) {
    case kind::cartridge_8k: return "8K";
    case kind::cartridge_16k: return "16K";
    case kind::ultimax:
    case kind::ultimax_romh: return "ULT";
    case kind::program: break;
    }
    return "PRG";
}

const char* table_word(kind type)
{
    switch (type) {
    case kind::cartridge_8k: return "8K cartridge";
    case kind::cartridge_16k: return "16K cartridge";
    case kind::ultimax:
    case kind::ultimax_romh: return "Ultimax cartridge";
    case kind::program: break;
    }
    return "program";
}

namespace {

// A name after the other in the C64's codes, or longer with the other's start.
bool after(const std::string& a, const std::string& b)
{
    // Codes are compared unsigned, so $C1 comes after $5A; equal names give false both ways.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return (unsigned char)a[i] > (unsigned char)b[i];
    return a.size() > b.size();
}

}  // namespace

// Each name inserted after every one that it is not before.
std::vector<std::size_t> menu_order(const std::vector<std::string>& names)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::size_t at = order.size();
        // Stopping at an equal name keeps the given order: the names B, A, B give the indexes 1,
        // 0, 2.
        while (at > 0 && after(names[order[at - 1]], names[i]))
            --at;
        order.insert(order.begin() + std::ptrdiff_t(at), i);
    }
    return order;
}

std::vector<entry> in_menu_order(const std::vector<entry>& entries)
{
    std::vector<std::string> names;
    for (const entry& e : entries)
        names.push_back(e.name);
    std::vector<entry> ordered;
    for (std::size_t i : menu_order(names))
        ordered.push_back(entries[i]);
    return ordered;
}

std::vector<placed> layout(const std::vector<entry>& ordered)
{
    std::vector<placed> where(ordered.size());
    unsigned bank = 1;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const kind type = ordered[i].type;
        if (type != kind::program)
            where[i] = {bank++, 0, type == kind::cartridge_8k || type == kind::ultimax_romh ? 8192u : 16384u};
    }
    // The stream starts in the bank after the last cartridge's. With one cartridge, programs of
    // 20000 and 100 bytes lie at bank 2, offset 0 and, from stream byte 52768, at bank 3, offset
    // 3616.
    unsigned stream = bank * 16384;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (ordered[i].type != kind::program)
            continue;
        where[i] = {stream / 16384, stream % 16384, unsigned(ordered[i].program.size())};
        stream += unsigned(ordered[i].program.size());
    }
    return where;
}

images compose(const std::string& title, const std::vector<entry>& entries)
{
    const std::vector<entry> ordered = in_menu_order(entries);
    const std::vector<placed> where = layout(ordered);
    images out;
    put(out.u4, 0, bytes(menu_program.begin(), menu_program.end()));
    put(out.u3, 0, bytes(0x1B00, 0xFF));
    put(out.u3, 0x1B00, {0x65, 0x66, 0x2D, 0x6E, 0x41, 0x4D, 0x45, 0x3A});
    put_name(out.u3, 0x1B08, title);
    put(out.u3, 0x1B18, bytes(boot_code.begin(), boot_code.end()));

    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const entry& e = ordered[i];
        put_name(out.u4, long_names + i * 16, e.name, 16);
        if (e.type == kind::program) {
            for (std::size_t at = 0; at < e.program.size(); ++at) {
                const std::size_t stream = where[i].bank * 2 * bank_size + where[i].offset + at;
                const std::size_t b = stream / (2 * bank_size), within = stream % (2 * bank_size);
                // Written byte by byte, since a program may cross from ROML to ROMH or into the
                // next bank: offset 8192 of bank 2 is U3's byte 16384.
                put(within < bank_size ? out.u4 : out.u3, b * bank_size + within % bank_size, {e.program[at]});
            }
        } else {
            put(out.u4, where[i].bank * bank_size, e.roml);
            put(out.u3, where[i].bank * bank_size, e.romh);
        }
    }

    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const placed& p = where[i];
        const std::size_t at = i * entry_size;
        put_name(out.u3, at, ordered[i].name);
        // The low five bits keep the type, so a 16K cartridge gives $60 + $11 = $71; numbers go
        // low byte first, so a size of 20000 is $20, $4E, $00.
        put(out.u3, at + 16,
            {(unsigned char)(0x60 + (unsigned char)ordered[i].type), (unsigned char)p.bank, (unsigned char)(p.bank >> 8),
             (unsigned char)p.offset, (unsigned char)(p.offset >> 8), (unsigned char)p.size, (unsigned char)(p.size >> 8),
             (unsigned char)(p.size >> 16)});
    }
    return out;
}

}  // namespace menu_image
