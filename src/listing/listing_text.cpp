/*
 * Prints the listing from top to bottom: the header, the entries in the order of the walk, so that
 * a warning stays beside its row, and after a complete walk the summary. The columns line up only
 * because print_header(), print_row() and bank_ruler() use matching widths, so a change to one
 * needs the same change in its partner.
 */
#include "listing/listing_text.h"

#include <cstdio>

#include "listing/menu_directory_text.h"
#include "texts/console.h"
#include "texts/failure_texts.h"
#include "texts/warning_texts.h"

namespace {

void print_header(const cartridge_header& header)
{
    print("Cartridge name: ");
    print(printable_name(header));
    print("\nHardware type: ");
    print_number(header.hardware_type);
    print("\nEXROM line: ");
    print_number(header.exrom);
    print(", GAME line: ");
    print_number(header.game);
    print("\n\n");
    print("    offset bank   load  size chip     at\n");
}

void print_row(const placed_row& row)
{
    char text[80];
    // The casts give each argument the exact type its conversion expects, whatever the field's own
    // type. The widths end the columns under the heading's words: offset at character 10, bank at
    // 15, load at 22.
    std::snprintf(text, sizeof text, "%10llu %4u  $%04X %5u %4s $%05X", (unsigned long long)row.offset,
                  unsigned(row.bank), unsigned(row.load_address), unsigned(row.size), chip_label(row.target),
                  unsigned(row.at));
    print(text);
    print(row.overwrites ? "  overwrites\n" : "\n");
}

void print_chip_total(chip which, const chip_summary& summary)
{
    print(chip_label(which));
    print(": ");
    print_number(summary.packets);
    print(" packets, ");
    print_number(summary.length);
    print(" bytes\n");
}

// "Banks" and each eighth bank's number over its column.
std::string bank_ruler()
{
    // Eight characters wide, like the chip's label and six spaces before each map in
    // print_summary(), so bank 0 stands over the map's first character.
    std::string ruler = "Banks   ";
    for (int bank = 0; bank < bank_count; bank += 8) {
        std::string number = std::to_string(bank);
        // Padded to eight characters whatever its digits: "8" gets seven spaces and "16" six,
        // which keeps each number over its own bank.
        ruler += number + std::string(8 - number.size(), ' ');
    }
    ruler.erase(ruler.find_last_not_of(' ') + 1);
    return ruler;
}

void print_summary(const cartridge_listing& listing)
{
    print("\n");
    for (chip which : {chip::u4, chip::u3})
        print_chip_total(which, listing.chips[int(which)]);
    print("\n" + bank_ruler() + "\n");
    for (chip which : {chip::u4, chip::u3})
        print(std::string(chip_label(which)) + "      " + listing.chips[int(which)].banks + "\n");
    print("\n" + start_line(listing.start) + "\n");
    std::string offer = start_up_offer(listing.start_up);
    if (!offer.empty())
        print(offer + "\n");
    print_menu_directory(listing.menu);
}

}  // namespace

void print_listing(const cartridge_listing& listing)
{
    print_header(listing.header);
    for (const placement_note& entry : listing.entries) {
        if (entry.is_row)
            print_row(entry.row);
        else
            print_warning(entry.note);
    }
    if (listing.complete)
        print_summary(listing);
}
