/*
 * Lays a title and entries out in the two chips of a menu cartridge, as byte vectors that grow
 * with each write. The fixed parts of bank 0 come first, then the cartridges, then the programs;
 * the bank and offset noted for each entry on the way go into the directory at the end.
 */
#include "menu_image.h"

#include <algorithm>

#include "menu/menu_code.h"

namespace menu_image {

namespace {

constexpr std::size_t bank_size = c64::flash_bank_size;
constexpr std::size_t entry_size = 24;

// Writing past the end grows the chip and fills the gap with $FF, as erased flash reads.
void put(bytes& chip, std::size_t at, const bytes& data)
{
    if (data.empty())
        return;  // no write: an image ends after its highest written byte
    if (chip.size() < at + data.size())
        chip.resize(at + data.size(), 0xFF);
    std::copy(data.begin(), data.end(), chip.begin() + std::ptrdiff_t(at));
}

// Cuts the name to 16 bytes or fills it up with zeros.
void put_name(bytes& chip, std::size_t at, const std::string& name)
{
    bytes field(16, 0);
    std::copy_n(name.begin(), std::min<std::size_t>(16, name.size()), field.begin());
    put(chip, at, field);
}

std::size_t size_of(const entry& e)
{
    switch (e.type) {
    case kind::program: return e.program.size();
    case kind::cartridge_8k:
    case kind::ultimax_romh: return 0x2000;
    default: return 0x4000;
    }
}

}  // namespace

images compose(const std::string& title, const std::vector<entry>& entries)
{
    images out;
    put(out.u4, 0, bytes(menu_program.begin(), menu_program.end()));
    put(out.u3, 0, bytes(0x1B00, 0xFF));
    put(out.u3, 0x1B00, {0x65, 0x66, 0x2D, 0x6E, 0x41, 0x4D, 0x45, 0x3A});
    put_name(out.u3, 0x1B08, title);
    put(out.u3, 0x1B18, bytes(boot_code.begin(), boot_code.end()));

    std::vector<std::size_t> bank(entries.size()), offset(entries.size());
    std::size_t next_bank = 1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const entry& e = entries[i];
        if (e.type == kind::program)
            continue;
        bank[i] = next_bank++;
        put(out.u4, bank[i] * bank_size, e.roml);
        put(out.u3, bank[i] * bank_size, e.romh);
    }
    // With two cartridges next_bank is 3, so the first program starts at bank 3, offset 0.
    std::size_t stream = next_bank * 2 * bank_size;  // a place in the banks' 16 KiB, from bank 0
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const entry& e = entries[i];
        if (e.type != kind::program)
            continue;
        bank[i] = stream / (2 * bank_size);
        offset[i] = stream % (2 * bank_size);
        for (unsigned char byte : e.program) {
            // Worked out anew for each byte, because a program may run on from U4 into U3 and from
            // there into the next bank.
            const std::size_t b = stream / (2 * bank_size), within = stream % (2 * bank_size);
            put(within < bank_size ? out.u4 : out.u3, b * bank_size + within % bank_size, {byte});
            ++stream;
        }
    }

    // Numbers are stored low byte first. A cartridge's offset is still the 0 its vector began
    // with.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t at = i * entry_size, size = size_of(entries[i]);
        put_name(out.u3, at, entries[i].name);
        put(out.u3, at + 16,
            {(unsigned char)(0x60 + (unsigned char)entries[i].type), (unsigned char)bank[i], (unsigned char)(bank[i] >> 8),
             (unsigned char)offset[i], (unsigned char)(offset[i] >> 8), (unsigned char)size, (unsigned char)(size >> 8),
             (unsigned char)(size >> 16)});
    }
    return out;
}

}  // namespace menu_image
