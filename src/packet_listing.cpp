#include "packet_listing.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "console.h"

namespace {

// The name's bytes up to the first NUL, each one that is not printable
// ASCII shown as '.'.
std::string cartridge_name(const run_state& run)
{
    std::string name;
    for (std::size_t at = name_at; at < name_at + name_size && run.header[at] != 0; ++at) {
        unsigned char c = run.header[at];
        name += c >= 0x20 && c <= 0x7E ? char(c) : '.';
    }
    return name;
}

// Marks bytes start to end - 1 of a chip's map as written, a 64-bit word at
// a time; true when any of them already was.
bool mark_written(std::uint64_t* map, std::int64_t start, std::int64_t end)
{
    bool overwrites = false;
    for (std::int64_t at = start; at < end;) {
        int bit = int(at % 64);
        int count = int(std::min<std::int64_t>(64 - bit, end - at));
        std::uint64_t mask = (count == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1) << bit;
        overwrites = overwrites || (map[at / 64] & mask) != 0;
        map[at / 64] |= mask;
        at += count;
    }
    return overwrites;
}

void print_chip_total(const char* chip, int packets, std::int64_t length)
{
    print(chip);
    print(": ");
    print_number(packets);
    print(" packets, ");
    print_number(length);
    print(" bytes\n");
}

}  // namespace

void print_cartridge(const run_state& run)
{
    print("Cartridge name: ");
    print(cartridge_name(run));
    print("\nHardware type: ");
    print_number(run.hardware_type);
    print("\nEXROM line: ");
    print_number(run.header[exrom_at]);
    print(", GAME line: ");
    print_number(run.header[game_at]);
    print("\n\n");
    print("    offset bank   load  size chip     at\n");
}

void list_packet(run_state& run)
{
    std::int64_t start = std::int64_t(run.bank) * run.chip_length;
    std::int64_t end = start + run.chip_length;
    (run.to_u4 ? run.u4_packets : run.u3_packets) += 1;
    // The listing places no data; the image would end where its last packet does.
    std::int64_t& length = run.to_u4 ? run.u4_length : run.u3_length;
    if (end > start)
        length = std::max(length, end);
    bool overwrites = mark_written(run.to_u4 ? run.u4_written : run.u3_written, start, end);
    char row[80];
    std::snprintf(row, sizeof row, "%10llu %4u  $%04X %5u %4s $%05X", (unsigned long long)run.packet_offset,
                  unsigned(run.bank), unsigned(run.load_address), unsigned(run.chip_length),
                  run.to_u4 ? "U4" : "U3", unsigned(start));
    print(row);
    print(overwrites ? "  overwrites\n" : "\n");
}

void print_chip_totals(const run_state& run)
{
    print("\n");
    print_chip_total("U4", run.u4_packets, run.u4_length);
    print_chip_total("U3", run.u3_packets, run.u3_length);
}
