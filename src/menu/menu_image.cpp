#include "menu/menu_image.h"

#include <algorithm>
#include <cstring>

#include "menu/menu_code.h"

// The assembled menu reads the directory and the title where they are written.
static_assert(menu_directory_at == directory_at && menu_entry_size == directory_entry_size,
              "menu.s reads the directory elsewhere");
static_assert(menu_title_at == title_at, "menu.s reads the title elsewhere");

namespace {

// Erased up to `end`: the bytes past the image's length so far become $FF.
// Only what an image holds is erased, not the whole chip: a menu of small
// entries writes a small part of it.
void extend(chip_images& images, chip which, std::int64_t end)
{
    std::int64_t& length = images.length(which);
    if (end > length) {
        std::memset(images.image(which) + length, 0xFF, std::size_t(end - length));
        length = end;
    }
}

void put(chip_images& images, chip which, std::int64_t at, const unsigned char* bytes, std::size_t count)
{
    extend(images, which, at);
    std::memcpy(images.image(which) + at, bytes, count);
    std::int64_t& length = images.length(which);
    length = std::max(length, at + std::int64_t(count));
}

void put_little_endian(unsigned char* at, std::size_t count, std::int64_t value)
{
    for (std::size_t i = 0; i < count; ++i, value >>= 8)
        at[i] = (unsigned char)value;
}

void put_text(unsigned char* at, const std::string& text, std::size_t size)
{
    std::memset(at, 0, size);
    std::memcpy(at, text.data(), std::min(size, text.size()));
}

void write_directory(unsigned char* u3, const menu_plan& plan)
{
    unsigned char* entry = u3 + directory_at;
    for (const planned_entry& planned : plan.entries) {
        put_text(entry + entry_name_at, planned.name, entry_name_size);
        entry[entry_flags_at] = (unsigned char)(entry_flags + unsigned(planned.type));
        put_little_endian(entry + entry_bank_at, 2, planned.bank);
        put_little_endian(entry + entry_offset_at, 2, planned.offset);
        put_little_endian(entry + entry_size_at, 3, planned.size);
        entry += directory_entry_size;
    }
}

void write_bank_0(chip_images& images, const menu_plan& plan)
{
    put(images, chip::u4, 0, menu_program.data(), menu_program.size());
    extend(images, chip::u3, std::int64_t(boot_code_at));
    unsigned char* u3 = images.image(chip::u3);
    write_directory(u3, plan);
    std::memcpy(u3 + name_block_at, name_block_tag, sizeof name_block_tag);
    put_text(u3 + title_at, plan.title, title_size);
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
        std::int64_t from = shown_at(mode_of(entry.type), unsigned(packet.found.load_address));
        put_stream(images, entry.bank * stream_bank_size + from, packet.bytes.data(), packet.bytes.size());
    }
}

// A program's file from its place in the programs' stream.
void write_program(chip_images& images, const planned_entry& entry, const program_model& program)
{
    put_stream(images, entry.bank * stream_bank_size + entry.offset, program.file.data(), program.file.size());
}

}  // namespace

void compose_menu(chip_images& images, const menu_plan& plan, const std::vector<menu_input>& inputs, bool padded)
{
    images.u4_length = 0;
    images.u3_length = 0;
    write_bank_0(images, plan);
    for (std::size_t at = 0; at < inputs.size(); ++at) {
        if (inputs[at].is_program())
            write_program(images, plan.entries[at], inputs[at].program);
        else
            write_cartridge(images, plan.entries[at], inputs[at].cartridge);
    }
    if (padded) {
        extend(images, chip::u4, chip_size);
        extend(images, chip::u3, chip_size);
    }
}
