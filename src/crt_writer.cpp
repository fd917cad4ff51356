/*
 * Joins two chip images into one cartridge file. The steps share the run: read_chip_images fills
 * both images, check_not_blank then looks at them, and write_cartridge sends them out bank by bank
 * through put_cartridge. The code after a fail_ call counts on that call not returning. The file
 * must be new, and one that could not be written whole is removed again.
 */
#include "crt_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "crt_reader.h"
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
    // The size checks come before the read because the image has room for chip_size bytes and no
    // more. An 8192-byte file fills the first bank, and the other 516096 bytes become 0xFF.
    std::filebuf& file = run.input;
    std::int64_t size = open_and_measure(file, name);
    // Measuring leaves the file at its end, so it has to go back to 0 before the read.
    if (size < 0 || file.pubseekpos(0, std::ios::in) != 0)
        fail_chip_input(run, name);
    if (size > chip_size)
        fail_chip_too_large(run, name);
    if (file.sgetn(reinterpret_cast<char*>(image), std::streamsize(size)) != size)
        fail_chip_input(run, name);
    file.close();
    std::memset(image + size, 0xFF, std::size_t(chip_size - size));  // a short image is erased to its end
}

bool is_blank(const unsigned char* bytes, std::int64_t count)
{
    return std::all_of(bytes, bytes + count, [](unsigned char b) { return b == 0xFF; });
}

// High byte first, whatever the host's byte order: 0xA000 is stored as A0 00.
void put16(unsigned char* at, unsigned value)
{
    at[0] = (unsigned char)(value >> 8);
    at[1] = (unsigned char)value;
}

void put32(unsigned char* at, std::uint32_t value)
{
    put16(at, unsigned(value >> 16));
    put16(at + 2, unsigned(value & 0xFFFF));
}

bool put_header(std::FILE* file)
{
    unsigned char header[header_size] = {};
    std::memcpy(header, cartridge_signature, signature_size);
    put32(header + 16, header_size);
    put16(header + 20, 0x0100);  // format version 1.0
    put16(header + hardware_type_at, easyflash_type);
    // A line is active at 0, so EXROM off and GAME on ask for Ultimax mode, the one an EasyFlash
    // starts in.
    header[exrom_at] = 1;
    header[game_at] = 0;
    std::memcpy(header + name_at, cartridge_name, sizeof cartridge_name - 1);
    return std::fwrite(header, 1, sizeof header, file) == sizeof header;
}

// One bank of one chip as a packet, unless it holds nothing.
bool put_packet(run_state& run, std::FILE* file, const unsigned char* image, int bank, unsigned load)
{
    const unsigned char* data = image + std::int64_t(bank) * bank_size;
    // A skipped bank is a success, not a failed write, and does not count in packets_written.
    if (is_blank(data, bank_size))
        return true;
    // This array is not zeroed, so the six fields have to cover it: they fill bytes 0 to 15
    // without a gap.
    unsigned char header[packet_header_size];
    std::memcpy(header, chip_tag, 4);
    put32(header + 4, std::uint32_t(packet_header_size + bank_size));
    put16(header + 8, 2);  // chip type: flash
    put16(header + 10, unsigned(bank));
    put16(header + 12, load);
    put16(header + 14, unsigned(bank_size));
    ++run.packets_written;
    return std::fwrite(header, 1, sizeof header, file) == sizeof header
        && std::fwrite(data, 1, bank_size, file) == std::size_t(bank_size);
}

bool put_cartridge(run_state& run, std::FILE* file)
{
    // The read block, idle now, buffers the file: a few large writes.
    std::setvbuf(file, reinterpret_cast<char*>(run.read_block), _IOFBF, read_block_size);
    // From here on the buffer belongs to the file, so the read block must be left alone until
    // fclose.
    bool written = put_header(file);
    // The first failed write ends the loop, and a failed U4 half keeps its U3 half from being
    // tried.
    for (int bank = 0; bank < bank_count && written; ++bank)
        written = put_packet(run, file, run.u4_image, bank, u4_load)
            && put_packet(run, file, run.u3_image, bank, u3_load);
    // Small writes may only have reached the buffer; the flush brings their errors into the
    // result.
    return written && std::fflush(file) == 0;
}

}  // namespace

void read_chip_images(run_state& run)
{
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
    // In a join the input name is the name of the cartridge to be written.
    if (name_taken(run.input_name))
        fail_output_exists(run);
    bool taken = false;
    std::FILE* file = create_new_file(run.input_name, taken);
    // The name can become taken after the check above; creating the file finds that out too.
    if (!file && taken)
        fail_output_exists(run);
    if (!file)
        fail_cartridge_output(run);
    bool written = put_cartridge(run, file);
    // Closed even after a failed write, so that the file is no longer open when it is removed.
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        remove_file(run.input_name);
        fail_cartridge_output(run);
    }
}
