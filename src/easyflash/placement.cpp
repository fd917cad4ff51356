#include "easyflash/placement.h"

#include <algorithm>

namespace {

bool at_roml(const packet& found)
{
    return unsigned(found.load_address) == roml_start;
}

// ROML and ROMH of one bank from $8000, or ROMH alone at $A000 (16K mode)
// or $E000 (Ultimax mode).
bool fills_one_bank(const packet& found)
{
    if (at_roml(found))
        return found.chip_length <= 2 * bank_size;
    unsigned load = unsigned(found.load_address);
    return (load == romh_load || load == romh_start) && found.chip_length <= bank_size;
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
    if (at_roml(found) && index < bank_size)
        return {chip::u4, bank_start + index, std::min(left, bank_size - index)};
    std::int64_t in_u3 = at_roml(found) ? index - bank_size : index;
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
