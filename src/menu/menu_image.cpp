/*
 * Writes a menu cartridge into the two chip images from a finished plan. compose_menu() empties
 * the images, fills bank 0 with the menu's code, directory and names, then puts each planned
 * entry's data in its banks. Nearly all writes go through put(), which keeps each image's length
 * and turns gaps into $FF; the directory, name block and title are written directly, into a part
 * of U3 that write_bank_0() has extended beforehand. Places and sizes are taken from the plan as
 * they are.
 */
#include "menu/menu_image.h"

#include <algorithm>
#include <cstring>

#include "menu/menu_code.h"

// The assembled menu reads every place, field, type and limit as it is written.
static_assert(menu_directory_at == directory_at && menu_entry_size == directory_entry_size,
              "menu.s reads the directory elsewhere");
static_assert(menu_entry_name == entry_name_at && menu_name_length == entry_name_size
                  && menu_entry_flags == entry_flags_at && menu_entry_bank == entry_bank_at
                  && menu_entry_offset == entry_offset_at && menu_entry_size_at == entry_size_at,
              "menu.s reads a directory entry's fields elsewhere");
static_assert(menu_flags_base == entry_flags && menu_type_mask == type_mask && menu_type_end == type_end,
              "menu.s reads the flags otherwise");
static_assert(menu_type_program == unsigned(entry_type::program) && menu_type_8k == unsigned(entry_type::cartridge_8k)
                  && menu_type_16k == unsigned(entry_type::cartridge_16k)
                  && menu_type_ultimax == unsigned(entry_type::ultimax)
                  && menu_type_ultimax_romh == unsigned(entry_type::ultimax_romh),
              "menu.s has other type codes");
static_assert(menu_most_entries == most_entries, "menu.s counts other entries");
static_assert(menu_long_names_at == long_names_at && menu_long_name_size == long_name_size
                  && menu_name_most == name_most,
              "menu.s reads the names' rests elsewhere");
// The names' rests are written after the program, so a longer program would lose its end to them.
static_assert(menu_program_size <= long_names_at, "the menu's program ends before the names' rests");
static_assert(menu_title_at == title_at && menu_title_length == title_size, "menu.s reads the title elsewhere");

namespace {

// Erased up to `end`: the bytes past the image's length so far become $FF.
// Only what an image holds is erased, not the whole chip: a menu of small
// entries writes a small part of it.
void extend(chip_images& images, chip which, std::int64_t end)
{
    std::int64_t& length = images.length(which);
    // An end within the length changes nothing, so bytes already written are not erased.
    if (end > length) {
        std::memset(images.image(which) + length, 0xFF, std::size_t(end - length));
        length = end;
    }
}

void put(chip_images& images, chip which, std::int64_t at, const unsigned char* bytes, std::size_t count)
{
    // Fills only the gap before `at`. With 2042 bytes held and 16 to put at 4096, 2054 bytes
    // become $FF and the length grows to 4112. `at + count` has to lie within the chip.
    extend(images, which, at);
    std::memcpy(images.image(which) + at, bytes, count);
    std::int64_t& length = images.length(which);
    // A write below the current end must not shorten the image.
    length = std::max(length, at + std::int64_t(count));
}

void put_little_endian(unsigned char* at, std::size_t count, std::int64_t value)
{
    // Keeps the low `count` bytes and drops the rest: 8194 in three bytes is $02 $20 $00.
    for (std::size_t i = 0; i < count; ++i, value >>= 8)
        at[i] = (unsigned char)value;
}

void put_text(unsigned char* at, const std::string& text, std::size_t size)
{
    // The zeros come first, as the padding of a short text. A text that fills the field has no 0
    // after it, so a reader has to stop at the size too.
    std::memset(at, 0, size);
    std::memcpy(at, text.data(), std::min(size, text.size()));
}

// Writes straight into the image without touching its length, so the area must be extended
// already. What follows the last entry stays $FF, and its type bits mark the directory's end.
void write_directory(unsigned char* u3, const menu_plan& plan)
{
    unsigned char* entry = u3 + directory_at;
    for (const planned_entry& planned : plan.entries) {
        put_text(entry + entry_name_at, planned.name, entry_name_size);
        // An 8K cartridge gives $60 + $10 = $70.
        entry[entry_flags_at] = (unsigned char)(entry_flags + unsigned(planned.type));
        put_little_endian(entry + entry_bank_at, 2, planned.bank);
        put_little_endian(entry + entry_offset_at, 2, planned.offset);
        put_little_endian(entry + entry_size_at, 3, planned.size);
        entry += directory_entry_size;
    }
}

// Each name's characters after its first 16, an entry's place each.
void write_long_names(chip_images& images, const menu_plan& plan)
{
    unsigned char rest[long_name_size];
    for (std::size_t at = 0; at < plan.entries.size(); ++at) {
        const std::string& name = plan.entries[at].name;
        // The test is needed because substr() throws for a start past the end. A name of 20
        // characters leaves 4 and twelve zeros; one of 16 or fewer leaves only zeros.
        put_text(rest, name.size() > entry_name_size ? name.substr(entry_name_size) : std::string(), long_name_size);
        put(images, chip::u4, std::int64_t(long_names_at + at * long_name_size), rest, long_name_size);
    }
}

void write_bank_0(chip_images& images, const menu_plan& plan)
{
    put(images, chip::u4, 0, menu_program.data(), menu_program.size());
    write_long_names(images, plan);
    // Has to come before the direct writes below: extending later would erase them, as U3's length
    // is still 0. It also leaves the flash driver's place at $FF.
    extend(images, chip::u3, std::int64_t(boot_code_at));
    unsigned char* u3 = images.image(chip::u3);
    write_directory(u3, plan);
    std::memcpy(u3 + name_block_at, name_block_tag, sizeof name_block_tag);
    put_text(u3 + title_at, plan.title, title_size);
    // Begins exactly at the length reached above and brings it to 8192, the end of bank 0.
    put(images, chip::u3, std::int64_t(boot_code_at), boot_code.data(), boot_code.size());
}

// Bytes as a stream through the banks' 16 KiB from `stream` on: ROML, then
// ROMH, then on in the next bank.
void put_stream(chip_images& images, std::int64_t stream, const unsigned char* bytes, std::size_t count)
{
    for (std::size_t index = 0; index < count;) {
        std::int64_t bank = stream / stream_bank_size, in_bank = stream % stream_bank_size;
        chip which = in_bank < bank_size ? chip::u4 : chip::u3;
        std::int64_t in_chip = in_bank % bank_size;
        // Stops at the end of the chip's bank. 1000 bytes from place 24000 begin at 7616 in bank
        // 1's ROML: 576 fit there, and the other 424 go to the start of its ROMH.
        std::size_t step = std::min(count - index, std::size_t(bank_size - in_chip));
        put(images, which, bank * bank_size + in_chip, bytes + index, step);
        index += step;
        stream += std::int64_t(step);
    }
}

// A cartridge's packets where its mode shows them in its bank: $8000 on in
// ROML and then ROMH, $E000 on in ROMH.
void write_cartridge(chip_images& images, const planned_entry& entry, const cartridge_model& model)
{
    for (const model_packet& packet : model.packets) {
        // Counted within the bank's 16 KiB, as put_stream() expects, so a packet longer than what
        // is left of ROML runs on into ROMH.
        std::int64_t from = shown_at(mode_of(entry.type), unsigned(packet.found.load_address));
        put_stream(images, entry.bank * stream_bank_size + from, packet.bytes.data(), packet.bytes.size());
    }
}

// A program's file from its place in the programs' stream.
void write_program(chip_images& images, const planned_entry& entry, const program_model& program)
{
    // The file goes in from its first byte; read_menu_directory() takes the load address from the
    // first two.
    put_stream(images, entry.bank * stream_bank_size + entry.offset, program.file.data(), program.file.size());
}

}  // namespace

void compose_menu(chip_images& images, const menu_plan& plan, const std::vector<menu_input>& inputs, bool padded)
{
    // Resetting the lengths is enough to discard earlier contents: as an image grows again, each
    // byte is either written or set to $FF.
    images.u4_length = 0;
    images.u3_length = 0;
    write_bank_0(images, plan);
    for (const planned_entry& entry : plan.entries) {
        // `input` is an index into `inputs`, so the plan must have been made for this same list,
        // in this order.
        const menu_input& input = inputs[entry.input];
        if (input.is_program())
            write_program(images, entry, input.program);
        else
            write_cartridge(images, entry, input.cartridge);
    }
    // Without padding each image ends after its last byte written, and the two can differ in
    // length.
    if (padded) {
        extend(images, chip::u4, chip_size);
        extend(images, chip::u3, chip_size);
    }
}
