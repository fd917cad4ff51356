/*
 * Walks a cartridge file packet by packet, rebuilds what both chips then hold, and works out from
 * that what start-up code could be added. One loop finds a packet, checks its header, places its
 * data and moves on. The result's `end` field carries the verdict between these steps, and as long
 * as it says converted the walk may go on. The start-up pass runs after a walk that ended as
 * converted, so it can index packet data without checking the file's length again. The join and
 * the KERNAL test work on chip images alone.
 */
#include "crt_model.h"

#include <algorithm>
#include <optional>

namespace crt {

namespace {

constexpr std::size_t packet_header = 16;

// Bytes that belong to no packet: fewer than a packet's header cannot hide one.
constexpr std::size_t stray_limit = packet_header;

// The endings not listed here share 16 through the default, so a newly added ending gets 16 too
// unless it has a case of its own.
int status_of(ending end)
{
    switch (end) {
    case ending::converted: return 0;
    case ending::no_signature: return 4;
    case ending::no_packet:
    case ending::conflict: return 8;
    default: return 16;
    }
}

// The offset of the first "CHIP" that starts at or after `from`, if any.
std::optional<std::size_t> find_chip(const bytes& file, std::size_t from)
{
    static const std::string tag = "CHIP";
    auto found = std::search(file.begin() + long(std::min(from, file.size())), file.end(), tag.begin(), tag.end());
    if (found == file.end())
        return std::nullopt;
    return std::size_t(found - file.begin());
}

// No "CHIP" after the last packet, whose data end at `data_end` and whose
// length field announces bytes up to `announced_end`: the bytes left after
// both are stray, or the end of a lost packet.
void end_after_last(chips& result, const bytes& file, std::size_t data_end, std::size_t announced_end)
{
    // A length field may announce more than the data. A packet at 64 with 8192 bytes of data ends
    // at 8272, but a length of 8216 announces up to 8280; in a file of 8290 bytes, 10 are left
    // over.
    std::size_t from = std::max(data_end, announced_end);
    if (from >= file.size())
        return;
    std::size_t left = file.size() - from;
    static const std::string cut = "CHI";
    auto first = file.begin() + long(from);
    // At least one byte is left here, so the comparison is not an empty one, which would count as
    // equal. With one byte left just "C" is compared, with two "CH", and with more the first
    // three.
    bool cut_signature = std::equal(first, first + long(std::min<std::size_t>(left, 3)), cut.begin());
    if (left >= stray_limit || cut_signature)
        result.end = ending::no_packet;
    else
        result.stray_after = left;
}

// The last of the packets placed so far that wrote byte `at` of the chip.
std::size_t last_writer(const chips& result, bool u4, std::size_t at)
{
    // Newest first, so the latest writer wins. The packet being placed is not in the list yet,
    // because the walk appends it after place() returns; it can't be reported as conflicting with
    // itself.
    for (auto p = result.packets.rbegin(); p != result.packets.rend(); ++p)
        if (p->taken && p->u4 == u4 && p->bank * p->size <= at && at < p->bank * p->size + p->size)
            return p->offset;
    return 0;
}

// Places a packet's data, as far as the file holds it, in its chip; marks
// it an overwrite when any byte of its range was written before, and ends
// the walk where it writes a written byte otherwise.
void place(chips& result, placement& p, const bytes& file)
{
    bytes& target = p.u4 ? result.u4 : result.u3;
    std::vector<bool>& written = p.u4 ? result.u4_written : result.u3_written;
    std::size_t start = std::size_t(p.bank) * p.size;
    // Both vectors grow to the end of the packet's range before the loops below index them, even
    // if the file holds less data. Bank 3 of 8192 bytes starts at 24576 and needs 32768. A gap
    // before it reads as $FF and stays unwritten.
    if (p.size > 0 && target.size() < start + p.size) {
        target.resize(start + p.size, 0xFF);
        written.resize(start + p.size, false);
    }
    // Looks at the whole range before the first write; afterwards the packet's own bytes would
    // count as overwritten.
    for (std::size_t i = start; i < start + p.size; ++i)
        p.overwrites = p.overwrites || written[i];
    std::size_t data = p.offset + packet_header;
    // The inner minimum keeps the unsigned subtraction from wrapping. A packet at 64 announcing
    // 8192 bytes in a file of 4176 has its data at 80, so 4096 bytes are present.
    std::size_t present = std::min(p.size, file.size() - std::min(file.size(), data));
    for (std::size_t i = 0; i < present; ++i) {
        if (written[start + i] && target[start + i] != file[data + i]) {
            result.end = ending::conflict;
            p.conflict_at = start + i;
            p.conflict_with = last_writer(result, p.u4, start + i);
            return;
        }
        target[start + i] = file[data + i];
        written[start + i] = true;
    }
}

// The whole banks that -s gives the packets, as start_up_result says.
start_up_result expected_start_up(const chips& walk, const bytes& file)
{
    start_up_result result;
    result.end = start_up_end::added;
    unsigned shift = walk.hardware_type == 0 ? 1 : 0;
    std::vector<std::size_t> u4_writer(chip_size, 0), u3_writer(chip_size, 0);  // 0: unwritten, else offset + 1
    std::vector<unsigned char> u4(chip_size, 0xFF), u3(chip_size, 0xFF);
    for (const placement& p : walk.packets) {
        bool at_8000 = p.load == 0x8000;
        bool one_bank = at_8000 ? p.size <= 2 * bank_size
                                : (p.load == 0xA000 || p.load == 0xE000) && p.size <= bank_size;
        // Set before the checks, so each early return names the packet that caused it. After a
        // full pass it is simply the last packet.
        result.packet = p;
        result.bank = p.bank + shift;
        if (!one_bank) {
            result.end = start_up_end::not_one_bank;
            return result;
        }
        std::size_t bank_start = std::size_t(result.bank) * bank_size;
        // A 16 KiB packet takes 8 KiB in each chip, hence the minimum. For type 0, bank 63 becomes
        // 64, whose start is already the end of a 512 KiB chip.
        if (bank_start + std::min(p.size, bank_size) > chip_size) {
            result.end = start_up_end::does_not_fit;
            return result;
        }
        for (std::size_t i = 0; i < p.size; ++i) {
            bool in_u4 = at_8000 && i < bank_size;
            // The second half of an $8000 packet goes back to the start of the same bank in U3:
            // byte 8197 of a packet in bank 2 lands at 16384 + 5.
            std::size_t at = bank_start + (at_8000 && !in_u4 ? i - bank_size : i);
            std::vector<unsigned char>& chip = in_u4 ? u4 : u3;
            std::vector<std::size_t>& writer = in_u4 ? u4_writer : u3_writer;
            unsigned char byte = file[p.offset + packet_header + i];
            if (writer[at] != 0 && chip[at] != byte) {
                result.end = start_up_end::conflict;
                result.conflict_u4 = in_u4;
                result.conflict_at = at;
                result.conflict_with = writer[at] - 1;
                return result;
            }
            chip[at] = byte;
            writer[at] = p.offset + 1;
        }
    }
    // With a shift of 1 the lowest place written is $2000, so this can hit type 5 alone, where
    // cartridge bank 0 stays in bank 0.
    for (std::size_t at = 0x1F00; at < 0x2000; ++at)
        if (u3_writer[at] != 0)
            result.end = start_up_end::code_place;
    // An Ocean cartridge of 16K mode whose banks are all at $8000 shows each
    // at $A000 too, as U3 then holds it.
    bool sixteen_k = walk.game == 0;
    bool shown_twice = walk.hardware_type == 5 && sixteen_k
        && std::none_of(u3_writer.begin(), u3_writer.end(), [](std::size_t w) { return w != 0; });
    // Looks at the bank that received cartridge bank 0. For a cartridge shown twice, U4 also
    // stands in for ROMH, since U3 has no bytes of its own.
    result.kernal_starts = kernal_runs(u4, shown_twice ? u4 : u3, shift * bank_size, sixteen_k);
    return result;
}

}  // namespace

chips expected_chips(const bytes& file)
{
    chips result;
    result.file_size = file.size();
    static const std::string signature = "C64 CARTRIDGE   ";
    // The size test comes first because the comparison and the header fields below read fixed
    // offsets up to 63.
    if (file.size() < 64 || !std::equal(signature.begin(), signature.end(), file.begin())) {
        result.end = ending::no_signature;
        result.status = status_of(result.end);
        return result;
    }
    result.hardware_type = big_endian(file, 22, 2);
    result.exrom = file[24];
    result.game = file[25];
    for (std::size_t at = 32; at < 64 && file[at] != 0; ++at)
        result.name += char(file[at]);

    std::size_t at = 64;
    // Where the previous length field says its packet ends; for the first
    // packet, where the header's does (at least 64).
    std::size_t announced_end = std::max<std::size_t>(64, big_endian(file, 16, 4));
    // The body runs at least once, so a file of just the header still gets a search and ends as
    // no_packet instead of converted.
    do {
        std::optional<std::size_t> found = find_chip(file, at);
        if (!found && result.packets.empty())
            result.end = ending::no_packet;
        else if (!found)
            end_after_last(result, file, at, announced_end);
        if (!found)
            break;
        placement p;
        p.offset = *found;
        // Stays false until the header has passed its checks, so a packet listed by one of the
        // early exits is marked as not taken.
        p.taken = false;
        // The test avoids an unsigned wrap when "CHIP" lies inside the announced range. With an
        // announced end of 8272, one at 8282 has 10 bytes before it and goes on; one at 8288 has
        // 16 and stops the walk, even if its header is cut short too.
        if (p.offset > announced_end)
            p.unannounced = p.offset - announced_end;
        if (p.unannounced >= stray_limit) {
            result.packets.push_back(p);
            result.end = ending::unannounced;
            break;
        }
        if (p.offset + packet_header > file.size()) {
            result.packets.push_back(p);
            result.end = ending::cut_short;
            break;
        }
        p.length_field = big_endian(file, p.offset + 4, 4);
        p.bank = big_endian(file, p.offset + 10, 2);
        p.load = big_endian(file, p.offset + 12, 2);
        p.size = big_endian(file, p.offset + 14, 2);
        // The high byte alone picks the chip: $80xx is U4, and whatever else the field holds is
        // U3.
        p.u4 = file[p.offset + 12] == 0x80;
        if (p.length_field < packet_header + p.size)
            result.end = ending::past_length_field;
        else if (std::size_t(p.bank) * p.size + p.size > chip_size)
            result.end = ending::does_not_fit;
        if (result.end != ending::converted) {
            result.packets.push_back(p);
            break;
        }
        p.taken = true;
        // Placing comes before the check for cut data, so the bytes that are present reach the
        // chip, and a conflict among them takes precedence over cut_short.
        place(result, p, file);
        result.packets.push_back(p);
        if (result.end == ending::conflict)
            break;
        at = p.offset + packet_header + p.size;
        if (at > file.size()) {
            result.end = ending::cut_short;
            break;
        }
        announced_end = p.offset + std::size_t(p.length_field);
    } while (at < file.size());
    result.status = status_of(result.end);
    bool gets_code = (result.hardware_type == 0 || result.hardware_type == 5) && result.exrom == 0;
    if (gets_code && result.end == ending::converted)
        result.start_up = expected_start_up(result, file);
    return result;
}

bool kernal_runs(const bytes& roml, const bytes& romh, std::size_t at, bool sixteen_k)
{
    auto byte = [](const bytes& chip, std::size_t offset) { return offset < chip.size() ? chip[offset] : 0xFF; };
    static const unsigned char cbm80[] = {0xC3, 0xC2, 0xCD, 0x38, 0x30};
    bool signed_bank = true;
    for (std::size_t i = 0; i < sizeof cbm80; ++i)
        signed_bank = signed_bank && byte(roml, at + 4 + i) == cbm80[i];
    // Low byte first: $09 $80 gives $8009, which is in range. Erased flash gives $FFFF, which is
    // not.
    unsigned cold_start = byte(romh, at) | byte(romh, at + 1) << 8;
    return signed_bank || (sixteen_k && cold_start >= 0x8000 && cold_start < 0xC000);
}

bytes joined(const bytes& u4, const bytes& u3)
{
    bytes out = header(easyflash, "EasyFlash");
    for (unsigned bank = 0; bank < chip_banks; ++bank)
        for (const bytes* chip_image : {&u4, &u3}) {
            std::size_t from = std::min(chip_image->size(), bank * bank_size);
            std::size_t to = std::min(chip_image->size(), from + bank_size);
            bytes data(chip_image->begin() + long(from), chip_image->begin() + long(to));
            // Past the image's end both offsets clamp to its size, and an empty slice counts as
            // blank. An image of 10000 bytes leaves 1808 for bank 1, padded below to a full bank.
            if (std::all_of(data.begin(), data.end(), [](unsigned char b) { return b == 0xFF; }))
                continue;
            data.resize(bank_size, 0xFF);
            out += chip({bank, chip_image == &u4 ? 0x8000u : 0xA000u, data});
        }
    return out;
}

}  // namespace crt
