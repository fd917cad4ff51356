#include "crt/crt_reader.h"

#include <algorithm>
#include <cstring>

#include "easyflash/chip_images.h"
#include "cli/console.h"
#include "platform/platform.h"

namespace {

constexpr std::int64_t size_limit = 1059998;  // larger inputs get a warning

constexpr std::uint32_t chip_signature = std::uint32_t(chip_tag[0]) << 24 | std::uint32_t(chip_tag[1]) << 16
    | std::uint32_t(chip_tag[2]) << 8 | std::uint32_t(chip_tag[3]);

// Refills the block from the input; false at the end of the input.
bool fill_block(crt_input& input)
{
    std::streamsize count = input.file.sgetn(reinterpret_cast<char*>(input.block.data()), read_block_size);
    input.block_next = 0;
    input.block_end = count > 0 ? std::size_t(count) : 0;
    return input.block_end > 0;
}

// Copies up to count bytes of the input; returns how many there were.
std::size_t read_bytes(crt_input& input, unsigned char* target, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        if (input.block_next == input.block_end && !fill_block(input))
            break;
        std::size_t step = std::min(count - done, input.block_end - input.block_next);
        std::memcpy(target + done, input.block.data() + input.block_next, step);
        input.block_next += step;
        input.bytes_read += std::int64_t(step);
        done += step;
    }
    return done;
}

// Reads on until the last four bytes read are "CHIP"; false when the input
// ends first. The window starts empty at every search.
bool find_packet(crt_input& input)
{
    std::uint32_t window = 0;
    for (;;) {
        if (input.block_next == input.block_end && !fill_block(input))
            return false;
        std::size_t next = input.block_next;
        bool found = false;
        while (next < input.block_end && !found) {
            window = (window << 8) | input.block[next++];
            found = window == chip_signature;
        }
        input.bytes_read += std::int64_t(next - input.block_next);
        input.block_next = next;
        if (found)
            return true;
    }
}

// The twelve bytes after "CHIP": length, chip type (unused), bank, load
// address, image size.
bool read_packet_header(crt_input& input, packet& found)
{
    unsigned char fields[packet_header_size - 4];
    if (read_bytes(input, fields, sizeof fields) < sizeof fields)
        return false;
    found.length_field = std::int64_t(big_endian(fields, 4));
    found.bank = int(big_endian(fields + 6, 2));
    found.load_address = int(big_endian(fields + 8, 2));
    found.to_u4 = fields[8] == 0x80;  // $80xx, the ROML half of the bank
    found.chip_length = int(big_endian(fields + 10, 2));
    return true;
}

bool packet_fits_chip(const packet& found)
{
    return found.at() + found.chip_length <= chip_size;
}

bool pass_packet_data(crt_input& input, const packet& found, packet_consumer& consumer)
{
    std::int64_t index = 0;
    while (index < found.chip_length) {
        if (input.block_next == input.block_end && !fill_block(input))
            return false;
        std::size_t count = std::min<std::size_t>(input.block_end - input.block_next,
                                                  std::size_t(found.chip_length - index));
        consumer.take_data(found, index, input.block.data() + input.block_next, count);
        input.block_next += count;
        input.bytes_read += std::int64_t(count);
        index += std::int64_t(count);
    }
    return true;
}

// Bytes between the end that a packet's length field announces and the
// next packet: damage, or a packet whose "CHIP" was lost.
void warn_unannounced(std::int64_t announced_end, const packet& found)
{
    if (found.offset <= announced_end)
        return;
    print("\a\n WARNING, ");
    print_number(found.offset - announced_end);
    print(" bytes before the CHIP packet at offset ");
    print_number(found.offset);
    print(" belong to no packet.\n");
}

failure packet_failure(failure_kind kind, const packet& found, std::int64_t size)
{
    failure what{kind};
    what.offset = found.offset;
    what.bank = found.bank;
    what.size = size;
    return what;
}

}  // namespace

std::int64_t open_and_measure(std::filebuf& file, const std::string& name)
{
    if (!is_regular_file(name) || !open_file(file, name, std::ios::in))
        return -1;
    std::streamoff end = file.pubseekoff(0, std::ios::end, std::ios::in);
    return end < 0 ? -1 : std::int64_t(end);
}

failure open_input(crt_input& input, const std::string& name)
{
    input.name = name;
    bool opened = open_and_measure(input.file, name) >= 0;
    input.file.close();
    if (!opened)
        return {failure_kind::first_opening, name};
    // The opening that is read is the one measured: a file replaced in
    // between is read whole, as it is now.
    input.file_size = open_and_measure(input.file, name);
    if (input.file_size < 0 || input.file.pubseekpos(0, std::ios::in) != 0)
        return {failure_kind::second_opening, name};
    if (input.file_size > size_limit) {
        print("\a\n File seems to be too large: \n ");
        print(name);
        print("\n Will try anyway...\n\n");
    }
    return {};
}

failure check_header(crt_input& input)
{
    if (read_bytes(input, input.header, header_size) < header_size
        || std::memcmp(input.header, cartridge_signature, signature_size) != 0)
        return {failure_kind::signature};
    input.hardware_type = int(big_endian(input.header + hardware_type_at, 2));
    if (input.hardware_type != easyflash_type && input.hardware_type != easyflash_xbank_type)
        print("\a\n WARNING, EasyFlash cartridge hardware type is not set in .crt.\n");
    return {};
}

failure walk_packets(crt_input& input, packet_consumer& consumer)
{
    // Where the last packet's length field says it ends; before the first,
    // where the header's own length field says the header ends (never less
    // than its 64 bytes, as some files give 32 there).
    std::int64_t announced_end
        = std::max<std::int64_t>(header_size, big_endian(input.header + header_length_at, 4));
    // A file that is only a header has no packet: the search runs at least once.
    do {
        if (!find_packet(input))
            return {failure_kind::no_packet, {}, input.bytes_read};
        packet found;
        found.offset = input.bytes_read - 4;
        warn_unannounced(announced_end, found);
        if (!read_packet_header(input, found))
            return packet_failure(failure_kind::packet_cut_short, found, 0);
        if (found.length_field < std::int64_t(packet_header_size) + found.chip_length)
            return packet_failure(failure_kind::packet_too_long, found, found.length_field);
        if (!packet_fits_chip(found))
            return packet_failure(failure_kind::packet_too_large, found, found.chip_length);
        consumer.take_packet(found);
        if (!pass_packet_data(input, found, consumer))
            return packet_failure(failure_kind::packet_cut_short, found, 0);
        announced_end = found.offset + found.length_field;
    } while (input.bytes_read < input.file_size);
    return {};
}
