#include "listing/listing.h"

#include <algorithm>
#include <optional>

#include "easyflash/placement.h"

namespace {

// Marks the packet's bytes bank by bank: a bank is '!' once any byte of it
// is written twice. True when any byte of the packet was written before.
bool mark_banks(written_map& written, std::string& banks, std::int64_t start, std::int64_t end)
{
    bool overwrites = false;
    for (std::int64_t from = start; from < end;) {
        std::int64_t bank = from / bank_size;
        std::int64_t to = std::min(end, (bank + 1) * bank_size);
        bool twice = written.mark(from, to);
        char& mark = banks[std::size_t(bank)];
        mark = twice || mark == '!' ? '!' : '#';
        overwrites = overwrites || twice;
        from = to;
    }
    return overwrites;
}

}  // namespace

listing_builder::listing_builder(cartridge_listing& model, const cartridge_header& header) : model_(model)
{
    model_ = cartridge_listing{};
    model_.header = header;
    model_.start_up = plan_start_up(header);
    for (chip_summary& summary : model_.chips)
        summary.banks.assign(bank_count, '.');
}

failure listing_builder::take_packet(const packet& found)
{
    if (failure what = check_placement(found, {}))
        return what;
    place to = place_of(found, 0, {});
    chip_summary& summary = model_.chips[int(to.target)];
    std::int64_t end = to.at + found.chip_length;
    summary.packets += 1;
    if (end > to.at)
        summary.length = std::max(summary.length, end);
    listing_entry entry;
    entry.row = {found.offset, found.bank, found.load_address, found.chip_length, to.target, to.at, false};
    entry.row.overwrites = mark_banks(written_[int(to.target)], summary.banks, to.at, end);
    model_.entries.push_back(entry);
    return {};
}

void listing_builder::take_data(const packet& found, std::int64_t index, const unsigned char* data,
                                std::size_t count)
{
    place to = place_of(found, index, {});
    if (to.target != chip::u3)
        return;
    for (int byte = 0; byte < 2; ++byte) {
        std::int64_t at = reset_vector_at + byte - to.at;
        if (at >= 0 && at < std::int64_t(count))
            vector_bytes_[byte] = data[at];
    }
}

void listing_builder::warn(const warning& what)
{
    listing_entry entry;
    entry.is_row = false;
    entry.note = what;
    model_.entries.push_back(entry);
}

void listing_builder::finish()
{
    model_.complete = true;
    std::optional<unsigned> vector;
    if (vector_bytes_[0] >= 0 && vector_bytes_[1] >= 0)
        vector = unsigned(vector_bytes_[0] | vector_bytes_[1] << 8);
    model_.start = check_start(written_[int(chip::u4)], written_[int(chip::u3)], vector);
}
