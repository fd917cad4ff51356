#include "crt/crt_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"

namespace {

constexpr std::int64_t size_limit = 1059998;  // larger inputs get a warning

// Fewer bytes than a packet's header cannot hide a packet.
constexpr std::int64_t unclaimed_limit = std::int64_t(packet_header_size);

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

// The rest of the header after "CHIP": length, chip type (unused), bank,
// load address, image size.
bool read_packet_header(crt_input& input, packet& found)
{
    unsigned char header[packet_header_size];
    std::size_t wanted = packet_header_size - chip_tag_size;
    if (read_bytes(input, header + chip_tag_size, wanted) < wanted)
        return false;
    found.length_field = std::int64_t(big_endian(header + packet_length_at, 4));
    found.bank = int(big_endian(header + bank_at, 2));
    found.load_address = int(big_endian(header + load_address_at, 2));
    found.chip_length = int(big_endian(header + image_size_at, 2));
    return true;
}

failure packet_failure(failure_kind kind, const packet& found, std::int64_t size)
{
    failure what{kind};
    what.about.offset = found.offset;
    what.about.bank = found.bank;
    what.about.size = size;
    return what;
}

failure pass_packet_data(crt_input& input, const packet& found, packet_consumer& consumer)
{
    std::int64_t index = 0;
    while (index < found.chip_length) {
        if (input.block_next == input.block_end && !fill_block(input))
            return packet_failure(failure_kind::packet_cut_short, found, 0);
        std::size_t count = std::min<std::size_t>(input.block_end - input.block_next,
                                                  std::size_t(found.chip_length - index));
        if (failure what = consumer.take_data(found, index, input.block.data() + input.block_next, count))
            return what;
        input.block_next += count;
        input.bytes_read += std::int64_t(count);
        index += std::int64_t(count);
    }
    return {};
}

// Bytes between the end that the last length field announces and the next
// packet: damage, or a packet whose "CHIP" was lost.
failure check_before(std::int64_t announced_end, const packet& found, diagnostics& sink)
{
    std::int64_t unclaimed = found.offset - announced_end;
    if (unclaimed <= 0)
        return {};
    if (unclaimed >= unclaimed_limit)
        return packet_failure(failure_kind::unclaimed_bytes, found, unclaimed);
    warning what{warning_kind::bytes_before_packet, {}};
    what.about.size = unclaimed;
    what.about.offset = found.offset;
    sink.warn(what);
    return {};
}

// The start of "CHIP" that the end of the file cut off.
bool begins_cut_signature(crt_input& input, std::int64_t at, std::int64_t count)
{
    unsigned char first[3] = {};
    std::size_t wanted = std::size_t(std::min<std::int64_t>(count, 3));
    if (input.file.pubseekpos(at, std::ios::in) != at)
        return true;
    return input.file.sgetn(reinterpret_cast<char*>(first), std::streamsize(wanted)) == std::streamsize(wanted)
        && std::memcmp(first, chip_tag, wanted) == 0;
}

// No "CHIP" after the last packet: the bytes left are its padding when its
// length field announces them, a few stray ones, or a lost packet.
failure check_after(crt_input& input, std::int64_t data_end, std::int64_t announced_end, diagnostics& sink)
{
    std::int64_t from = std::max(data_end, announced_end);
    std::int64_t unclaimed = input.file_size - from;
    if (unclaimed <= 0)
        return {};
    if (unclaimed >= unclaimed_limit || begins_cut_signature(input, from, unclaimed))
        return {failure_kind::no_packet, {}, input.bytes_read};
    warning what{warning_kind::bytes_after_last, {}};
    what.about.size = unclaimed;
    sink.warn(what);
    return {};
}

}  // namespace

failure open_input(crt_input& input, const std::string& name, diagnostics& sink)
{
    bool opened = open_and_measure(input.file, name) >= 0;
    input.file.close();
    if (!opened)
        return {failure_kind::first_opening, name};
    // The opening that is read is the one measured: a file replaced in
    // between is read whole, as it is now.
    input.file_size = open_and_measure(input.file, name);
    if (input.file_size < 0 || input.file.pubseekpos(0, std::ios::in) != 0)
        return {failure_kind::second_opening, name};
    if (input.file_size > size_limit)
        sink.warn({warning_kind::input_too_large, {name}});
    return {};
}

failure read_header(crt_input& input, cartridge_header& header, diagnostics& sink)
{
    unsigned char bytes[header_size];
    if (read_bytes(input, bytes, header_size) < header_size)
        return {failure_kind::signature};
    header = parse_header(bytes);
    if (!header.signature_matches)
        return {failure_kind::signature};
    if (!header.is_easyflash())
        sink.warn({warning_kind::not_easyflash_type, {}});
    return {};
}

failure walk_packets(crt_input& input, const cartridge_header& header, packet_consumer& consumer,
                     diagnostics& sink)
{
    std::int64_t announced_end = header.end();
    bool first = true;
    // A file that is only a header has no packet: the search runs at least once.
    do {
        std::int64_t data_end = input.bytes_read;
        if (!find_packet(input)) {
            if (first)
                return {failure_kind::no_packet, {}, input.bytes_read};
            return check_after(input, data_end, announced_end, sink);
        }
        first = false;
        packet found;
        found.offset = input.bytes_read - std::int64_t(chip_tag_size);
        if (failure what = check_before(announced_end, found, sink))
            return what;
        if (!read_packet_header(input, found))
            return packet_failure(failure_kind::packet_cut_short, found, 0);
        if (found.length_field < std::int64_t(packet_header_size) + found.chip_length)
            return packet_failure(failure_kind::packet_too_long, found, found.length_field);
        if (failure what = consumer.take_packet(found))
            return what;
        if (failure what = pass_packet_data(input, found, consumer))
            return what;
        announced_end = found.announced_end();
    } while (input.bytes_read < input.file_size);
    return {};
}
