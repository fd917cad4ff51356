#include "crt_reader.h"

#include <algorithm>
#include <cstring>

#include "chip_images.h"
#include "console.h"
#include "packet_listing.h"
#include "platform.h"
#include "termination.h"

namespace {

constexpr std::uint32_t chip_signature = std::uint32_t(chip_tag[0]) << 24 | std::uint32_t(chip_tag[1]) << 16
    | std::uint32_t(chip_tag[2]) << 8 | std::uint32_t(chip_tag[3]);

// Refills the block from the input; false at the end of the input.
bool fill_block(run_state& run)
{
    std::streamsize count = run.input.sgetn(reinterpret_cast<char*>(run.read_block), read_block_size);
    run.block_next = 0;
    run.block_end = count > 0 ? std::size_t(count) : 0;
    return run.block_end > 0;
}

// Copies up to count bytes of the input; returns how many there were.
std::size_t read_bytes(run_state& run, unsigned char* target, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        if (run.block_next == run.block_end && !fill_block(run))
            break;
        std::size_t step = std::min(count - done, run.block_end - run.block_next);
        std::memcpy(target + done, run.read_block + run.block_next, step);
        run.block_next += step;
        run.bytes_read += step;
        done += step;
    }
    return done;
}

// Reads on until the last four bytes read are "CHIP"; false when the input
// ends first. The window starts empty at every search.
bool find_packet(run_state& run)
{
    std::uint32_t window = 0;
    for (;;) {
        if (run.block_next == run.block_end && !fill_block(run))
            return false;
        std::size_t next = run.block_next;
        bool found = false;
        while (next < run.block_end && !found) {
            window = (window << 8) | run.read_block[next++];
            found = window == chip_signature;
        }
        run.bytes_read += std::int64_t(next - run.block_next);
        run.block_next = next;
        if (found) {
            run.packet_offset = run.bytes_read - 4;
            return true;
        }
    }
}

// The twelve bytes after "CHIP": length and chip type (unused), bank, load
// address, image size.
void read_packet_header(run_state& run)
{
    unsigned char fields[packet_header_size - 4];
    if (read_bytes(run, fields, sizeof fields) < sizeof fields)
        fail_packet_cut_short(run);
    run.bank = fields[7];
    run.load_address = fields[8] * 256 + fields[9];
    run.to_u4 = fields[8] == 0x80;  // $80xx, the ROML half of the bank
    run.chip_length = fields[10] * 256 + fields[11];
}

bool packet_fits_chip(const run_state& run)
{
    return std::int64_t(run.bank) * run.chip_length + run.chip_length <= chip_size;
}

void pass_packet_data(run_state& run)
{
    std::int64_t index = 0;
    while (index < run.chip_length) {
        if (run.block_next == run.block_end && !fill_block(run))
            fail_packet_cut_short(run);
        std::size_t count = std::min<std::size_t>(run.block_end - run.block_next,
                                                  std::size_t(run.chip_length - index));
        if (run.mode == run_mode::convert)
            place_bytes(run, index, run.read_block + run.block_next, count);
        run.block_next += count;
        run.bytes_read += std::int64_t(count);
        index += std::int64_t(count);
    }
}

}  // namespace

std::int64_t open_and_measure(std::filebuf& file, const std::string& name)
{
    if (!is_regular_file(name) || !open_file(file, name, std::ios::in))
        return -1;
    std::streamoff end = file.pubseekoff(0, std::ios::end, std::ios::in);
    return end < 0 ? -1 : std::int64_t(end);
}

void open_input(run_state& run)
{
    run.file_size = open_and_measure(run.input, run.input_name);
    run.input.close();
    if (run.file_size < 0)
        fail_first_opening(run);
    if (run.file_size > size_limit) {
        print("\a\n File seems to be too large: \n ");
        print(run.input_name);
        print("\n Will try anyway...\n\n");
    }
    if (!open_file(run.input, run.input_name, std::ios::in))
        fail_second_opening(run);
}

void check_header(run_state& run)
{
    const unsigned char* header = run.header;
    if (read_bytes(run, run.header, header_size) < header_size
        || std::memcmp(header, cartridge_signature, signature_size) != 0)
        fail_signature(run);
    run.hardware_type = header[hardware_type_at] * 256 + header[hardware_type_at + 1];
    if (run.hardware_type != easyflash_type && run.hardware_type != easyflash_xbank_type)
        print("\a\n WARNING, EasyFlash cartridge hardware type is not set in .crt.\n");
}

void walk_packets(run_state& run)
{
    // A file that is only a header has no packet: the search runs at least once.
    do {
        if (!find_packet(run))
            fail_no_packet(run);
        read_packet_header(run);
        if (!packet_fits_chip(run))
            fail_packet_too_large(run);
        if (run.mode == run_mode::list)
            list_packet(run);
        pass_packet_data(run);
    } while (run.bytes_read < run.file_size);
}
