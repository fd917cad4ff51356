// What the program prints for a file, worked out from the test-side model
// of the packet walk (crt_model.h): the listing's rows, totals, bank map and
// start line, and the whole conversion and listing.
//
// Like the model, the map and the start line here are a second
// implementation on purpose, written apart from the program's to check it:
// keep them so, and copy nothing of src/ into them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "chip_sizes.h"
#include "console_texts.h"
#include "startup_texts.h"
#include "crt_model.h"

namespace texts {

inline std::string row(const crt::placement& p)
{
    char line[80];
    std::snprintf(line, sizeof line, "%10llu %4u  $%04X %5u %4s $%05X%s\n", (unsigned long long)p.offset, p.bank,
                  p.load, unsigned(p.size), p.u4 ? "U4" : "U3", unsigned(p.bank * p.size),
                  p.overwrites ? "  overwrites" : "");
    return line;
}

inline std::string rows(const std::vector<crt::placement>& packets)
{
    std::string text;
    for (const crt::placement& p : packets)
        text += row(p);
    return text;
}

// The map of the banks that the packets write: '!' where some byte of the
// bank is written by two or more packets, '#' written once, '.' blank.
inline std::string bank_map(const std::vector<crt::placement>& packets)
{
    std::vector<unsigned char> u4_writes(chip_size), u3_writes(chip_size);  // per byte, up to 2
    for (const crt::placement& p : packets) {
        if (!p.taken)
            continue;
        std::vector<unsigned char>& writes = p.u4 ? u4_writes : u3_writes;
        for (std::size_t at = std::size_t(p.bank) * p.size; at < std::size_t(p.bank) * p.size + p.size; ++at)
            writes[at] = (unsigned char)std::min(2, writes[at] + 1);
    }
    auto row = [](const std::vector<unsigned char>& writes) {
        std::string banks;
        for (std::size_t bank = 0; bank < chip_banks; ++bank) {
            auto first = writes.begin() + long(bank * bank_size);
            unsigned char most = *std::max_element(first, first + long(bank_size));
            banks += most == 2 ? '!' : most == 1 ? '#' : '.';
        }
        return banks;
    };
    return "\nBanks   0       8       16      24      32      40      48      56\nU4      " + row(u4_writes)
        + "\nU3      " + row(u3_writes) + "\n";
}

// Whether an EasyFlash starts the chips: it reads the reset vector at U3
// $1FFC-$1FFD (bank 0 of ROMH, seen at $FFFC) and must find a written byte
// that is not $FF (erased flash) where it points, in U3 bank 0
// ($E000-$FFFF) or U4 bank 0 ($8000-$9FFF). A normal cartridge or an Ocean
// one with EXROM active starts through the KERNAL in its own mode: what
// its ROMH ends in is no vector for an EasyFlash.
struct start_check {
    std::string line;
    bool starts = false;
};

// The kind of a cartridge that -s gives start-up code, as -s names it; empty for the others.
inline std::string start_up_kind_name(const crt::chips& walk)
{
    if (walk.exrom != 0 || (walk.hardware_type != 0 && walk.hardware_type != 5))
        return "";
    if (walk.hardware_type == 5)
        return "Ocean cartridge";
    return walk.game == 0 ? "normal 16K cartridge" : "normal 8K cartridge";
}

inline start_check check_start(const crt::chips& walk)
{
    const std::string wont = ": an EasyFlash will not start this cartridge.";
    const std::string kind = start_up_kind_name(walk);
    if (!kind.empty())
        return {"Start: " + kind + ", no EasyFlash reset vector" + wont};
    auto written = [](const std::vector<bool>& chip, std::size_t at) { return at < chip.size() && chip[at]; };
    if (!written(walk.u3_written, 0x1FFC) || !written(walk.u3_written, 0x1FFD))
        return {"Start: no reset vector at U3 $01FFC" + wont};
    unsigned vector = walk.u3[0x1FFC] | unsigned(walk.u3[0x1FFD]) << 8;
    char hex[8];
    std::snprintf(hex, sizeof hex, "$%04X", vector);
    const std::string text = "Start: reset vector " + std::string(hex);
    bool romh = vector >= 0xE000;
    bool roml = vector >= 0x8000 && vector < 0xA000;
    if (!romh && !roml)
        return {text + " points outside the cartridge" + wont};
    const std::vector<bool>& chip_written = romh ? walk.u3_written : walk.u4_written;
    std::size_t at = vector - (romh ? 0xE000 : 0x8000);
    if (!written(chip_written, at) || (romh ? walk.u3 : walk.u4)[at] == 0xFF)
        return {text + " points to a blank byte" + wont};
    return {text + (romh ? ", in U3" : ", in U4") + " bank 0: an EasyFlash starts this cartridge.", true};
}

inline std::string start_line(const crt::chips& walk)
{
    return check_start(walk).line;
}

// The text with which -s refuses a file that the walk converts, with its
// prompt; empty where -s adds its code.
inline std::string start_up_refusal(const crt::start_up_result& s)
{
    const crt::placement& p = s.packet;
    switch (s.end) {
    case crt::start_up_end::not_one_bank: return not_one_bank(p.offset, p.load, p.size);
    case crt::start_up_end::does_not_fit: return does_not_fit(std::int64_t(p.offset), int(s.bank), int(p.size));
    case crt::start_up_end::conflict:
        return conflict(std::int64_t(p.offset), s.conflict_u4, s.conflict_at, std::int64_t(s.conflict_with));
    case crt::start_up_end::code_place: return code_place_taken();
    default: return "";
    }
}

// The listing's line on -s, after its start line, for a kind that gets
// start-up code: the offer when -s would add it (16K mode when the GAME
// line is active too), else why -s would refuse the file.
inline std::string start_up_line(const crt::chips& walk)
{
    if (walk.start_up.end == crt::start_up_end::none)
        return "";
    if (walk.start_up.end == crt::start_up_end::added && !walk.start_up.kernal_starts)
        return "With -s: no CBM80 at $8004: the KERNAL will not start this cartridge.\n";
    if (walk.start_up.end == crt::start_up_end::added)
        return start_up_offered(walk.game == 0);
    return start_up_refused(start_up_refusal(walk.start_up));
}

// The packets and image length of each chip.
inline std::string totals(const crt::chips& walk)
{
    std::size_t u4_packets = 0, u3_packets = 0;
    for (const crt::placement& p : walk.packets)
        (p.u4 ? u4_packets : u3_packets) += p.taken ? 1 : 0;
    return chip_totals(u4_packets, walk.u4.size(), u3_packets, walk.u3.size());
}

// What a successful listing prints after its rows: the totals, the map and
// the start line (the offer of -s that may follow is start_up_line).
inline std::string listing_end(const crt::chips& walk)
{
    return totals(walk) + bank_map(walk.packets) + "\n" + start_line(walk) + "\n";
}

// The text with which a walk that stops ends, and its prompt.
inline std::string walk_failure(const crt::chips& walk)
{
    if (walk.end == crt::ending::no_packet)
        return no_packet(std::int64_t(walk.file_size));
    const crt::placement& last = walk.packets.back();
    switch (walk.end) {
    case crt::ending::unannounced:
        return unannounced_failure(std::int64_t(last.unannounced), std::int64_t(last.offset));
    case crt::ending::cut_short: return cut_short(std::int64_t(last.offset));
    case crt::ending::past_length_field: return too_long(std::int64_t(last.offset), last.length_field);
    case crt::ending::does_not_fit: return does_not_fit(std::int64_t(last.offset), int(last.bank), int(last.size));
    case crt::ending::conflict:
        return conflict(std::int64_t(last.offset), last.u4, last.conflict_at, std::int64_t(last.conflict_with));
    default: return "";
    }
}

// The warnings that the size and the header give, before the walk.
inline std::string header_checks(const std::string& input, const crt::chips& walk)
{
    std::string text;
    if (walk.file_size > std::size_t(input_size_limit))
        text += too_large_warning(input);
    if (walk.end == crt::ending::no_signature)
        return text;
    if (walk.hardware_type != crt::easyflash && walk.hardware_type != crt::easyflash + 1)
        text += hardware_warning;
    return text;
}

// The warning of the few bytes before a packet that no length field
// announces; more of them end the walk (walk_failure).
inline std::string warning_before(const crt::chips& walk, const crt::placement& p)
{
    bool ends_walk = walk.end == crt::ending::unannounced && &p == &walk.packets.back();
    if (p.unannounced == 0 || ends_walk)
        return "";
    return unannounced(std::int64_t(p.unannounced), std::int64_t(p.offset));
}

// The warning of the few bytes after the last packet.
inline std::string stray_warning(const crt::chips& walk)
{
    return walk.stray_after > 0 ? stray_after_last(std::int64_t(walk.stray_after)) : "";
}

// Everything `romtwine input` prints, as the model's walk goes, where the
// outputs can be made.
inline std::string conversion(const std::string& input, const crt::chips& walk)
{
    std::string text = start(input) + header_checks(input, walk);
    if (walk.end == crt::ending::no_signature)
        return text + signature_error();
    for (const crt::placement& p : walk.packets)
        text += warning_before(walk, p);
    return text + stray_warning(walk) + (walk.end == crt::ending::converted ? done() : walk_failure(walk));
}

// What `romtwine input -l` prints up to its last row and the warning of
// stray bytes after it (or up to its signature failure), as the model's
// walk goes.
inline std::string listing_rows(const std::string& input, const crt::chips& walk)
{
    std::string text = list_start(input) + header_checks(input, walk);
    if (walk.end == crt::ending::no_signature)
        return text + signature_error();
    std::string shown;
    for (char c : walk.name)
        shown += c >= 0x20 && c <= 0x7E ? c : '.';
    text += cartridge_info(shown, walk.hardware_type, walk.exrom, walk.game) + listing_heading;
    for (const crt::placement& p : walk.packets) {
        text += warning_before(walk, p);
        if (p.taken)
            text += row(p);
    }
    return text + stray_warning(walk);
}

// Everything `romtwine input -l` prints, as the model's walk goes.
inline std::string listing(const std::string& input, const crt::chips& walk)
{
    std::string text = listing_rows(input, walk);
    if (walk.end == crt::ending::no_signature)
        return text;
    return text
        + (walk.end == crt::ending::converted ? listing_end(walk) + start_up_line(walk) + done() : walk_failure(walk));
}

}  // namespace texts
