#include "crt_writer.h"

#include <algorithm>
#include <cstring>

#include "chip_images.h"
#include "platform.h"
#include "termination.h"

namespace {

constexpr char cartridge_name[] = "EasyFlash";
constexpr unsigned u4_load = 0x8000;
constexpr unsigned u3_load = 0xA000;

// Each chip image is read whole through the run's input stream, which the
// failure paths close.
void read_chip_image(run_state& run, const std::string& name, unsigned char* image)
{
    std::filebuf& file = run.input;
    if (!is_regular_file(name) || !open_file(file, name, std::ios::in))
        fail_chip_input(run, name);
    std::streamoff size = file.pubseekoff(0, std::ios::end, std::ios::in);
    if (size < 0 || file.pubseekpos(0, std::ios::in) != 0)
        fail_chip_input(run, name);
    if (size > chip_size)
        fail_chip_too_large(run, name);
    if (file.sgetn(reinterpret_cast<char*>(image), std::streamsize(size)) != size)
        fail_chip_input(run, name);
    file.close();
}

bool is_blank(const unsigned char* bytes, std::int64_t count)
{
    return std::all_of(bytes, bytes + count, [](unsigned char b) { return b == 0xFF; });
}

void put(run_state& run, const void* bytes, std::size_t count)
{
    std::memcpy(run.cartridge + run.cartridge_length, bytes, count);
    run.cartridge_length += count;
}

void put16(run_state& run, unsigned value)
{
    unsigned char bytes[2] = {(unsigned char)(value >> 8), (unsigned char)value};
    put(run, bytes, sizeof bytes);
}

void put32(run_state& run, std::uint32_t value)
{
    put16(run, unsigned(value >> 16));
    put16(run, unsigned(value & 0xFFFF));
}

void put_header(run_state& run)
{
    const unsigned char lines_and_reserved[8] = {1, 0};  // EXROM 1, GAME 0
    char name[name_size] = {};
    std::memcpy(name, cartridge_name, sizeof cartridge_name - 1);
    put(run, cartridge_signature, signature_size);
    put32(run, header_size);
    put16(run, 0x0100);  // format version 1.0
    put16(run, easyflash_type);
    put(run, lines_and_reserved, sizeof lines_and_reserved);
    put(run, name, sizeof name);
}

// One bank of one chip as a packet, unless it holds nothing.
void put_packet(run_state& run, const unsigned char* image, int bank, unsigned load)
{
    const unsigned char* data = image + std::int64_t(bank) * bank_size;
    if (is_blank(data, bank_size))
        return;
    put(run, chip_tag, 4);
    put32(run, std::uint32_t(packet_header_size + bank_size));
    put16(run, 2);  // chip type: flash
    put16(run, unsigned(bank));
    put16(run, load);
    put16(run, unsigned(bank_size));
    put(run, data, bank_size);
    ++run.packets_written;
}

}  // namespace

void read_chip_images(run_state& run)
{
    erase_images(run);
    read_chip_image(run, run.u4_name, run.u4_image);
    read_chip_image(run, run.u3_name, run.u3_image);
}

void check_not_blank(run_state& run)
{
    if (is_blank(run.u4_image, chip_size) && is_blank(run.u3_image, chip_size))
        fail_blank_chips(run);
}

void write_cartridge(run_state& run)
{
    if (name_taken(run.input_name))
        fail_output_exists(run);
    put_header(run);
    for (int bank = 0; bank < bank_count; ++bank) {
        put_packet(run, run.u4_image, bank, u4_load);
        put_packet(run, run.u3_image, bank, u3_load);
    }
    switch (write_new_file(run.input_name, run.cartridge, run.cartridge_length)) {
    case new_file::written:
        return;
    case new_file::name_taken:
        fail_output_exists(run);
    case new_file::not_written:
        remove_file(run.input_name);
        [[fallthrough]];
    case new_file::not_created:
        fail_cartridge_output(run);
    }
}
