#include "listing/listing.h"

#include <algorithm>

listing_builder::listing_builder(cartridge_listing& model, const cartridge_header& header, byte_placer& placer,
                                 start_up_trial* trial)
    : model_(model), placer_(placer), trial_(trial)
{
    model_ = cartridge_listing{};
    model_.header = header;
    model_.start_up = plan_start_up(header);
    for (chip_summary& summary : model_.chips)
        summary.banks.assign(bank_count, '.');
}

// Marks the bytes from start to end bank by bank: a bank is '!' once any
// byte of it is written twice, and so is the row.
void listing_builder::mark_banks(chip which, std::int64_t start, std::int64_t end, listing_row& row)
{
    std::string& banks = model_.chips[int(which)].banks;
    for (std::int64_t from = start; from < end;) {
        std::int64_t bank = from / bank_size;
        std::int64_t to = std::min(end, (bank + 1) * bank_size);
        bool twice = placer_.written(which).any(from, to);
        char& mark = banks[std::size_t(bank)];
        mark = twice || mark == '!' ? '!' : '#';
        row.overwrites = row.overwrites || twice;
        from = to;
    }
}

failure listing_builder::take_packet(const packet& found)
{
    if (failure what = placer_.take_packet(found))
        return what;
    place to = place_of(found, 0, placer_.layout());
    model_.chips[int(to.target)].packets += 1;
    listing_entry entry;
    entry.row = {found.offset, found.bank, found.load_address, found.chip_length, to.target, to.at, false};
    // The packet's range, chip by chip, against the bytes that earlier packets wrote.
    for (std::int64_t index = 0; index < found.chip_length;) {
        place piece = place_of(found, index, placer_.layout());
        std::int64_t end = std::min(piece.at + piece.run, chip_size);
        mark_banks(piece.target, piece.at, end, entry.row);
        index += piece.run;
    }
    model_.entries.push_back(entry);
    if (trial_)
        return trial_->take_packet(found);
    return {};
}

failure listing_builder::take_data(const packet& found, std::int64_t index, const unsigned char* data,
                                   std::size_t count)
{
    if (failure what = placer_.take_data(found, index, data, count))
        return what;
    if (trial_)
        return trial_->take_data(found, index, data, count);
    return {};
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
    const chip_images& images = placer_.images();
    for (chip which : {chip::u4, chip::u3}) {
        chip_summary& summary = model_.chips[int(which)];
        summary.length = images.length(which);
        // Bytes added after the walk (the start-up code) are written once.
        for (int bank = 0; bank < bank_count; ++bank)
            if (summary.banks[std::size_t(bank)] == '.'
                && placer_.written(which).any(bank * bank_size, (bank + 1) * bank_size))
                summary.banks[std::size_t(bank)] = '#';
    }
    bool code_added = placer_.layout().by == arrangement::whole_banks;
    if (model_.start_up.adds_code() && !code_added)
        model_.start = no_easyflash_vector(kind_name(model_.start_up));
    else
        model_.start = check_start(images, placer_.written(chip::u4), placer_.written(chip::u3));
    if (trial_)
        model_.start_up_refusal = trial_->finish();
    model_.menu = read_menu_directory(images);
}
