/*
 * Reads a menu's title and directory back from the chip images. read_menu_directory() looks for
 * the name block first and reads nothing more without it; then row_at() decodes one entry after
 * another until the end type. Reads go through byte_at(), so an image shorter than the menu reads
 * as erased flash. Bank, offset and size are reported as stored, with no check that they make
 * sense.
 */
#include "listing/menu_directory.h"

#include <cstdio>

#include "menu/menu_format.h"
#include "menu/menu_names.h"
#include "menu/menu_text.h"

namespace {

// A byte of a chip; $FF, as erased flash, past what the image holds.
unsigned char byte_at(const chip_images& images, chip which, std::int64_t at)
{
    return at < images.length(which) ? images.image(which)[at] : 0xFF;
}

std::int64_t little_endian(const chip_images& images, std::int64_t at, std::size_t count)
{
    std::int64_t value = 0;
    // Goes from the highest byte down: $34 $12 gives first $12, then $1234. The test comes before
    // the decrement, so the unsigned index stops at 0.
    for (std::size_t i = count; i-- > 0;)
        value = value << 8 | byte_at(images, chip::u3, at + std::int64_t(i));
    return value;
}

// A byte of the banks' stream: each bank's ROML, then its ROMH.
unsigned char stream_byte(const chip_images& images, std::int64_t at)
{
    // Place 24577 is bank 1, 8193 within it: past ROML's 8192, so U3, at 8192 + 1 = 8193 of that
    // chip.
    std::int64_t bank = at / stream_bank_size, in_bank = at % stream_bank_size;
    chip which = in_bank < bank_size ? chip::u4 : chip::u3;
    return byte_at(images, which, bank * bank_size + in_bank % bank_size);
}

// PETSCII of the upper-case set as text, up to the first 0, as the names'
// own text has it; '?' for a byte that no name of a menu holds.
std::string petscii_text(const chip_images& images, std::int64_t at, std::size_t size)
{
    std::string name;
    for (std::size_t i = 0; i < size; ++i) {
        unsigned char c = byte_at(images, chip::u3, at + std::int64_t(i));
        if (c == 0)
            break;
        name += c >= 0x20 && c <= 0x5F ? char(c) : '?';
    }
    return name_text(name);
}

bool holds_name_block(const chip_images& images)
{
    // An image too short for the block fails here, as the tag has no $FF byte.
    for (std::size_t i = 0; i < sizeof name_block_tag; ++i)
        if (byte_at(images, chip::u3, std::int64_t(name_block_at + i)) != name_block_tag[i])
            return false;
    return true;
}

menu_directory_row row_at(const chip_images& images, std::int64_t at)
{
    menu_directory_row row;
    row.name = petscii_text(images, at + std::int64_t(entry_name_at), entry_name_size);
    // Drops the upper flag bits: $61 becomes $01, a program.
    row.type = byte_at(images, chip::u3, at + std::int64_t(entry_flags_at)) & type_mask;
    row.bank = int(little_endian(images, at + std::int64_t(entry_bank_at), 2));
    row.offset = little_endian(images, at + std::int64_t(entry_offset_at), 2);
    row.size = little_endian(images, at + std::int64_t(entry_size_at), 3);
    if (row.type == unsigned(entry_type::program)) {
        // Bank 2 with offset 100 is place 32868 of the stream.
        std::int64_t start = std::int64_t(row.bank) * stream_bank_size + row.offset;
        // Low byte first: $01 $08 gives $0801. Each byte is looked up by itself, because the
        // second can lie in the other chip or the next bank.
        row.load_address = stream_byte(images, start) | stream_byte(images, start + 1) << 8;
    }
    return row;
}

}  // namespace

menu_directory read_menu_directory(const chip_images& images)
{
    menu_directory menu;
    if (!holds_name_block(images))
        return menu;
    menu.found = true;
    menu.title = petscii_text(images, std::int64_t(title_at), title_size);
    for (std::size_t index = 0; index < most_entries; ++index) {
        std::int64_t at = std::int64_t(directory_at + index * directory_entry_size);
        // Tested before the entry is decoded. An erased entry's flags, $FF, give $1F under the
        // mask, which ends the directory.
        if ((byte_at(images, chip::u3, at + std::int64_t(entry_flags_at)) & type_mask) == type_end)
            break;
        menu.rows.push_back(row_at(images, at));
        menu.rows.back().number = int(index + 1);
    }
    return menu;
}

std::string kind_words(const menu_directory_row& row)
{
    // The type can be any value of five bits. One without a case, such as $02, leaves the switch
    // and is shown as a number.
    switch (entry_type(row.type)) {
    case entry_type::program:
    case entry_type::cartridge_8k:
    case entry_type::cartridge_16k:
    case entry_type::ultimax:
    case entry_type::ultimax_romh: {
        planned_entry entry;
        entry.type = entry_type(row.type);
        entry.load_address = row.load_address;
        return kind_text(entry);
    }
    }
    char text[16];
    std::snprintf(text, sizeof text, "type $%02X", row.type);
    return text;
}
