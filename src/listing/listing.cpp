#include "listing/listing.h"

#include <algorithm>
#include <cstdio>

#include "easyflash/chip_images.h"
#include "cli/console.h"
#include "easyflash/start_check.h"

namespace {

// The name's bytes up to the first NUL, each one that is not printable
// ASCII shown as '.'.
std::string cartridge_name(const crt_input& input)
{
    std::string name;
    for (std::size_t at = name_at; at < name_at + name_size && input.header[at] != 0; ++at) {
        unsigned char c = input.header[at];
        name += c >= 0x20 && c <= 0x7E ? char(c) : '.';
    }
    return name;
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

// "Banks" and each eighth bank's number over its column.
std::string bank_ruler()
{
    std::string ruler = "Banks   ";
    for (int bank = 0; bank < bank_count; bank += 8) {
        std::string number = std::to_string(bank);
        ruler += number + std::string(8 - number.size(), ' ');
    }
    ruler.erase(ruler.find_last_not_of(' ') + 1);
    return ruler;
}

}  // namespace

void print_cartridge(const crt_input& input)
{
    print("Cartridge name: ");
    print(cartridge_name(input));
    print("\nHardware type: ");
    print_number(input.hardware_type);
    print("\nEXROM line: ");
    print_number(input.header[exrom_at]);
    print(", GAME line: ");
    print_number(input.header[game_at]);
    print("\n\n");
    print("    offset bank   load  size chip     at\n");
}

packet_listing::packet_listing()
{
    u4_.banks.assign(bank_count, '.');
    u3_.banks.assign(bank_count, '.');
}

void packet_listing::take_packet(const packet& found)
{
    chip& target = found.to_u4 ? u4_ : u3_;
    std::int64_t start = found.at();
    std::int64_t end = start + found.chip_length;
    target.packets += 1;
    // The listing places no data; the image would end where its last packet does.
    if (end > start)
        target.length = std::max(target.length, end);
    bool overwrites = target.written.mark(start, end);
    for (std::int64_t bank = start / bank_size; end > start && bank <= (end - 1) / bank_size; ++bank) {
        char& mark = target.banks[std::size_t(bank)];
        mark = overwrites || mark == '!' ? '!' : '#';
    }
    char row[80];
    std::snprintf(row, sizeof row, "%10llu %4u  $%04X %5u %4s $%05X", (unsigned long long)found.offset,
                  unsigned(found.bank), unsigned(found.load_address), unsigned(found.chip_length),
                  found.to_u4 ? "U4" : "U3", unsigned(start));
    print(row);
    print(overwrites ? "  overwrites\n" : "\n");
}

void packet_listing::take_data(const packet& found, std::int64_t index, const unsigned char* data, std::size_t count)
{
    if (found.to_u4)
        return;
    for (int byte = 0; byte < 2; ++byte) {
        std::int64_t at = reset_vector_at + byte - found.at() - index;
        if (at >= 0 && at < std::int64_t(count))
            vector_bytes_[byte] = data[at];
    }
}

void packet_listing::print_summary() const
{
    print("\n");
    print_chip_total("U4", u4_.packets, u4_.length);
    print_chip_total("U3", u3_.packets, u3_.length);
    print("\n" + bank_ruler() + "\n");
    print("U4      " + u4_.banks + "\n");
    print("U3      " + u3_.banks + "\n");
    std::optional<unsigned> vector;
    if (vector_bytes_[0] >= 0 && vector_bytes_[1] >= 0)
        vector = unsigned(vector_bytes_[0] | vector_bytes_[1] << 8);
    print("\n" + start_line(u4_.written, u3_.written, vector) + "\n");
}
