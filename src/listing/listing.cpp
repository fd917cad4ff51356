/*
 * Turns a placement into the model that the console text and the JSON both render. describe()
 * takes over the header and the notes in every case, but the chips' totals, the start verdict and
 * the menu only after a complete walk. start_up_offer() words the outcome of -s once for both
 * renderers.
 */
#include "listing/listing.h"

#include "texts/failure_texts.h"

std::string start_up_offer(const start_up_outcome& outcome)
{
    using result = start_up_outcome::result;
    switch (outcome.what) {
    // Ends in the empty string, which callers take as no line to show.
    case result::none: break;
    case result::adds_code:
        return std::string("With -s, romtwine adds start-up code that starts it in ") + mode_name(outcome.plan)
            + " mode.";
    case result::kernal_misses: return "With -s: no CBM80 at $8004: the KERNAL will not start this cartridge.";
    case result::places_shown:
        return "With -s, romtwine places its packets where an EasyFlash shows them, and an EasyFlash starts it.";
    case result::refused: return "With -s: " + failure_sentence(outcome.refusal);
    }
    return "";
}

cartridge_listing describe(const placed_cartridge& placed, const chip_images& images,
                           const start_up_outcome& start_up)
{
    cartridge_listing listing;
    listing.header = placed.header;
    listing.kind = kind_of(placed.header);
    listing.entries = placed.record.notes;
    listing.complete = placed.complete;
    // The chips, the start and the menu keep their defaults here, so a renderer has to test
    // `complete` before it uses them.
    if (!placed.complete)
        return listing;
    for (chip which : {chip::u4, chip::u3}) {
        const chip_record& record = placed.record.of(which);
        chip_summary& summary = listing.chips[int(which)];
        summary.packets = record.packets;
        summary.length = images.length(which);
        summary.banks = record.banks;
        // Bytes added after the walk (the start-up code) are written once.
        for (int bank = 0; bank < bank_count; ++bank)
            if (summary.banks[std::size_t(bank)] == '.' && record.written.any(bank * bank_size, (bank + 1) * bank_size))
                summary.banks[std::size_t(bank)] = '#';
    }
    listing.start = placed.start;
    listing.start_up = start_up;
    listing.menu = read_menu_directory(images);
    return listing;
}
