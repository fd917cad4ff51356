/*
 * Places cartridge packets into the two chips' byte images and judges whether a menu can take a
 * cartridge. An 8K or 16K one is settled by address ranges and a map of the bytes already written.
 * An Ultimax one is placed first, and its images then go to runs_own_code together with their
 * written flags.
 */
#include "menu_fit.h"

#include "first_code.h"

namespace c64 {

bool place_as_shown(const std::vector<crt::packet>& packets, chip_bytes& u4, chip_bytes& u3)
{
    // Grows image and written together, so one index serves both; a byte written twice passes here
    // if its value is the same.
    auto put = [](chip_bytes& chip, std::size_t at, unsigned char byte) {
        if (chip.image.size() <= at) {
            chip.image.resize(at + 1, 0xFF);
            chip.written.resize(at + 1, false);
        }
        if (chip.written[at] && chip.image[at] != byte)
            return false;
        chip.image[at] = byte;
        chip.written[at] = true;
        return true;
    };
    for (const crt::packet& p : packets) {
        const std::size_t bank_start = p.bank * 0x2000, size = p.data.size();
        const bool roml = p.load >= 0x8000 && p.load <= 0x9FFF;
        // Only a packet at exactly $8000 may run past $9FFF: one at $9000 holds at most $1000
        // bytes, and one at $A000 is refused.
        const bool fits = p.load == 0x8000 ? size <= 0x4000
            : roml                         ? p.load + size <= 0xA000
                                           : p.load >= 0xE000 && p.load + size <= 0x10000;
        if (!fits)
            return false;
        for (std::size_t i = 0; i < size; ++i) {
            const std::size_t in_bank = (roml ? p.load - 0x8000 : p.load - 0xE000) + i;
            const bool in_u4 = roml && in_bank < 0x2000;
            // Byte $2000 of a packet at $8000 in bank 1 has in_bank $2000, so it goes to U3 at
            // $2000 + 0.
            if (!put(in_u4 ? u4 : u3, bank_start + (roml && !in_u4 ? in_bank - 0x2000 : in_bank), p.data[i]))
                return false;
        }
    }
    return true;
}

bool menu_takes(unsigned hardware_type, unsigned exrom, unsigned game, const std::vector<crt::packet>& packets)
{
    if (hardware_type != 0 || (exrom != 0 && game != 0))
        return false;
    const bool ultimax = exrom != 0;
    const unsigned end = game == 0 ? 0xC000 : 0xA000;
    std::vector<bool> written(0x4000);
    for (const crt::packet& p : packets) {
        if (p.bank != 0)
            return false;
        const std::size_t size = p.data.size();
        if (!ultimax && (p.load < 0x8000 || p.load + size > end))
            return false;
        for (std::size_t i = 0; i < size && !ultimax; ++i) {
            if (written[p.load - 0x8000 + i])
                return false;
            written[p.load - 0x8000 + i] = true;
        }
    }
    if (!ultimax)
        return true;
    chip_bytes u4, u3;
    // Placing comes first because it bounds each packet's load and size, which keeps the index
    // below inside seen's $4000 places.
    if (!place_as_shown(packets, u4, u3))
        return false;
    // Ultimax: no byte twice in its 16 KiB, even the same byte.
    std::vector<bool> seen(0x4000);
    for (const crt::packet& p : packets)
        for (std::size_t i = 0; i < p.data.size(); ++i) {
            const std::size_t at = (p.load >= 0xE000 ? p.load - 0xE000 + 0x2000 : p.load - 0x8000) + i;
            if (seen[at])
                return false;
            seen[at] = true;
        }
    return c64::runs_own_code(u4.image, u3.image, u4.written, u3.written);
}

}  // namespace c64
