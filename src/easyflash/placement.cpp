/*
 * Turns a packet's bank, load address and length into positions in the chips. As packed, a packet
 * stays in one chip; in the other arrangements a bank counts as 16 KiB, ROML first, and a packet
 * can run from U4 into U3. place_of relies on the test in fits_layout, which check_placement makes
 * first: without it, the -1 of shown_at would enter the sum.
 */
#include "easyflash/placement.h"

#include <algorithm>

namespace {

bool at_roml(const packet& found)
{
    // Only $8000 itself counts here, while chip_of_load takes all of $80xx: a packet at $8010 goes
    // to U4 as packed but is refused with whole banks.
    return unsigned(found.load_address) == roml_start;
}

// ROML and ROMH of one bank from $8000, or ROMH alone at $A000 (16K mode)
// or $E000 (Ultimax mode).
bool fills_one_bank(const packet& found)
{
    if (at_roml(found))
        return found.chip_length <= shown_bank_size;
    unsigned load = unsigned(found.load_address);
    return (load == romh_load || load == romh_start) && found.chip_length <= bank_size;
}

bool fits_layout(const packet& found, const bank_layout& layout)
{
    switch (layout.by) {
    case arrangement::as_packed: return true;
    case arrangement::whole_banks: return fills_one_bank(found);
    case arrangement::as_shown: return shows(layout.shown, unsigned(found.load_address), found.chip_length);
    }
    return true;
}

// Where the packet's first byte lies in its bank's 16 KiB: with whole banks
// ROML's start or ROMH's, as shown where the layout's mode shows it.
std::int64_t start_in_bank(const packet& found, const bank_layout& layout)
{
    if (layout.by == arrangement::as_shown)
        return shown_at(layout.shown, unsigned(found.load_address));
    return at_roml(found) ? 0 : bank_size;
}

}  // namespace

int bank_of(const packet& found, const bank_layout& layout)
{
    return found.bank + layout.shift;
}

place place_of(const packet& found, std::int64_t index, const bank_layout& layout)
{
    std::int64_t left = found.chip_length - index;
    if (layout.by == arrangement::as_packed)
        return {chip_of_load(found.load_address), packet_place(found.bank, found.chip_length) + index, left};
    std::int64_t bank_start = std::int64_t(bank_of(found, layout)) * bank_size;
    std::int64_t in_bank = start_in_bank(found, layout) + index;
    // With whole banks and shift 1, a 16 KiB packet at $8000 of bank 2 has its bank start at
    // 24576: index 0 gives U4 24576 with a run of 8192, index 8192 gives U3 24576.
    if (in_bank < bank_size)
        return {chip::u4, bank_start + in_bank, std::min(left, bank_size - in_bank)};
    return {chip::u3, bank_start + in_bank - bank_size, left};
}

failure check_placement(const packet& found, const bank_layout& layout)
{
    failure what;
    what.about.offset = found.offset;
    what.about.size = found.chip_length;
    if (!fits_layout(found, layout)) {
        what.kind = failure_kind::start_up_packet;
        what.about.load = found.load_address;
        return what;
    }
    place first = place_of(found, 0, layout);
    // The first run is enough: a split packet goes on in the same bank of U3, which fits whenever
    // the U4 bank does.
    if (!fits_chip(first.at, first.run)) {
        what.kind = failure_kind::packet_too_large;
        what.about.bank = bank_of(found, layout);
    }
    return what;
}
