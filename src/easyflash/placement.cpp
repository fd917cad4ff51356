#include "easyflash/placement.h"

#include <algorithm>

namespace {

bool fills_one_bank(const packet& found)
{
    if (found.load_address == 0x8000)
        return found.chip_length <= 2 * bank_size;
    return (found.load_address == 0xA000 || found.load_address == 0xE000) && found.chip_length <= bank_size;
}

}  // namespace

int bank_of(const packet& found, const bank_layout& layout)
{
    return found.bank + layout.shift;
}

place place_of(const packet& found, std::int64_t index, const bank_layout& layout)
{
    std::int64_t left = found.chip_length - index;
    if (!layout.whole_banks)
        return {chip_of_load(found.load_address), packet_place(found.bank, found.chip_length) + index, left};
    std::int64_t bank_start = std::int64_t(bank_of(found, layout)) * bank_size;
    if (found.load_address == 0x8000 && index < bank_size)
        return {chip::u4, bank_start + index, std::min(left, bank_size - index)};
    std::int64_t in_u3 = found.load_address == 0x8000 ? index - bank_size : index;
    return {chip::u3, bank_start + in_u3, left};
}

failure check_placement(const packet& found, const bank_layout& layout)
{
    failure what;
    what.about.offset = found.offset;
    what.about.size = found.chip_length;
    if (layout.whole_banks && !fills_one_bank(found)) {
        what.kind = failure_kind::start_up_packet;
        what.about.load = found.load_address;
        return what;
    }
    place first = place_of(found, 0, layout);
    std::int64_t size = layout.whole_banks ? std::min<std::int64_t>(found.chip_length, bank_size) : found.chip_length;
    if (!fits_chip(first.at, size)) {
        what.kind = failure_kind::packet_too_large;
        what.about.bank = bank_of(found, layout);
    }
    return what;
}
