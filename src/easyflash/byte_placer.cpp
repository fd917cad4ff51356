/*
 * Checks packets, copies their data into the chip images and records where they went. For each
 * packet, take_packet must come before take_data: it records the row while the written map still
 * holds only earlier bytes, and take_data then compares, copies and marks. Both split a packet
 * with place_of, so the row and the copy agree on where the data pass from U4 to U3.
 */
#include "easyflash/byte_placer.h"

#include <algorithm>
#include <cstring>

byte_placer::byte_placer(chip_images& images, const bank_layout& layout, placement_record& record,
                         diagnostics* next)
    : images_(images), layout_(layout), record_(record), next_(next)
{
    clear(record_);
}

failure byte_placer::take_packet(const packet& found)
{
    if (failure what = check_placement(found, layout_))
        return what;
    record_row(found);
    return {};
}

// The packet's row, and its range, chip by chip and bank by bank, against
// the bytes that earlier packets wrote: a bank is '!' once any byte of it
// is written twice, and so is the row.
void byte_placer::record_row(const packet& found)
{
    // A packet counts for the chip of its first byte only: a 16 KiB one split over U4 and U3 adds
    // one to U4 and none to U3, though it marks banks in both.
    place first = place_of(found, 0, layout_);
    record_.of(first.target).packets += 1;
    placement_note note;
    note.row = {found.offset, found.bank, found.load_address, found.chip_length, first.target, first.at, false};
    for (std::int64_t index = 0; index < found.chip_length;) {
        place piece = place_of(found, index, layout_);
        chip_record& chip = record_.of(piece.target);
        // Cuts the piece at bank borders. As packed, 12288 bytes at bank 1 start at 12288, so
        // 12288 to 16383 go to bank 1 and 16384 to 24575 to bank 2.
        for (std::int64_t from = piece.at, end = std::min(piece.at + piece.run, chip_size); from < end;) {
            std::int64_t bank = from / bank_size;
            std::int64_t to = std::min(end, (bank + 1) * bank_size);
            bool twice = chip.written.any(from, to);
            char& mark = chip.banks[std::size_t(bank)];
            mark = twice || mark == '!' ? '!' : '#';
            note.row.overwrites = note.row.overwrites || twice;
            from = to;
        }
        index += piece.run;
    }
    record_.notes.push_back(note);
}

void byte_placer::warn(const warning& what)
{
    placement_note note;
    note.is_row = false;
    note.note = what;
    record_.notes.push_back(note);
    if (next_)
        next_->warn(what);
}

failure byte_placer::take_data(const packet& found, std::int64_t index, const unsigned char* data,
                               std::size_t count)
{
    while (count > 0) {
        place to = place_of(found, index, layout_);
        // A step ends with the run in one chip, so a block that crosses from ROML into ROMH takes
        // two rounds.
        std::size_t step = std::min<std::size_t>(count, std::size_t(to.run));
        // The check lets no packet past the chip's end; never write beyond it.
        std::size_t kept = to.at >= chip_size ? 0 : std::min<std::size_t>(step, std::size_t(chip_size - to.at));
        if (kept > 0) {
            // The comparison must come before add, which marks these bytes as written and replaces
            // what they are compared with.
            if (failure what = check_same(found, to.target, to.at, data, kept))
                return what;
            std::int64_t end = to.at + std::int64_t(kept);
            add(to.target, to.at, data, std::int64_t(kept));
            // Blocks of one packet that follow on in the same chip lengthen its last span, so the
            // list grows with packets and chip changes, not with blocks.
            bool goes_on = !spans_.empty() && spans_.back().packet_offset == found.offset
                && spans_.back().which == to.target && spans_.back().end == to.at;
            if (goes_on)
                spans_.back().end = end;
            else
                spans_.push_back({found.offset, to.target, to.at, end});
        }
        data += step;
        index += std::int64_t(step);
        count -= step;
    }
    return {};
}

void byte_placer::add(chip which, std::int64_t start, const unsigned char* data, std::int64_t count)
{
    // The caller keeps start + count within chip_size. The length only grows, so a lower bank
    // written later leaves it as it was.
    std::memcpy(images_.image(which) + start, data, std::size_t(count));
    images_.length(which) = std::max(images_.length(which), start + count);
    record_.of(which).written.mark(start, start + count);
}

failure byte_placer::check_same(const packet& found, chip which, std::int64_t at, const unsigned char* data,
                                std::size_t count) const
{
    const written_map& written = record_.of(which).written;
    if (!written.any(at, at + std::int64_t(count)))
        return {};
    const unsigned char* image = images_.image(which) + at;
    for (std::size_t i = 0; i < count; ++i) {
        std::int64_t place = at + std::int64_t(i);
        // The range may be only partly written, and a difference counts only where a byte was
        // written before: elsewhere the image holds just its former content.
        if (image[i] == data[i] || !written.written(place))
            continue;
        failure what{failure_kind::packet_conflict, chip_label(which), found.offset};
        what.about.at = place;
        what.about.earlier = last_writer(which, place, found.offset);
        return what;
    }
    return {};
}

std::int64_t byte_placer::last_writer(chip which, std::int64_t at, std::int64_t except) const
{
    // Goes from the newest span back, so of several writers the latest is named. Bytes put in
    // through add alone have no span and give 0.
    for (auto it = spans_.rbegin(); it != spans_.rend(); ++it)
        if (it->which == which && it->start <= at && at < it->end && it->packet_offset != except)
            return it->packet_offset;
    return 0;
}
