/*
 * Builds the JSON by joining strings, with a helper for each kind of object and listing_json() to
 * put them together. Rows go in for any listing, while chips, start, -s and menu follow only after
 * a complete walk, so a reader has to expect them to be absent. The sentences come from the
 * functions that the console text uses, which keeps the two alike.
 */
#include "listing/listing_json.h"

#include <algorithm>

#include "listing/listing_text.h"
#include "texts/failure_texts.h"
#include "texts/json_text.h"

namespace {

// The first and the last bank that the row's bytes touch, when it has any.
std::string banks_json(const placed_row& row)
{
    // An empty row touches no bank: at 8192 with size 0, the sum below would give the range 1 to
    // 0. A row that begins past the chip has no bank either.
    if (row.size == 0 || row.at >= chip_size)
        return "";
    // The last byte decides, not the end after it: 8192 bytes at 0 give banks 0 to 0, and 2 bytes
    // at 8191 give 0 to 1. A row that runs past the chip is cut to the last bank.
    std::int64_t last = std::min<std::int64_t>(bank_count - 1, (row.at + row.size - 1) / bank_size);
    return "," + field("banks", "[" + number(row.at / bank_size) + "," + number(last) + "]");
}

std::string row_json(const placed_row& row)
{
    // banks_json() brings its own leading comma, so the object stays well formed when it returns
    // nothing.
    return "{" + field("offset", number(row.offset)) + "," + field("bank", number(row.bank)) + ","
        + field("load", hex4(unsigned(row.load_address))) + "," + field("size", number(row.size)) + ","
        + field("chip", quoted(chip_label(row.target))) + "," + field("at", number(row.at)) + ","
        + field("overwrites", truth(row.overwrites)) + banks_json(row) + "}";
}

std::string chip_json(const chip_summary& summary)
{
    return "{" + field("packets", number(summary.packets)) + "," + field("length", number(summary.length)) + ","
        + field("banks", quoted(summary.banks)) + "}";
}

std::string start_json(const cartridge_listing& listing)
{
    std::string out = "{" + field("line", quoted(start_line(listing.start))) + ","
        + field("starts", truth(listing.start.starts()));
    // The vector and the chip have a meaning only when the cartridge starts; the bank is then 0,
    // where an EasyFlash begins.
    if (listing.start.starts())
        out += "," + field("vector", hex4(listing.start.vector)) + ","
            + field("chip", quoted(chip_label(listing.start.runs_in))) + "," + field("bank", "0");
    return out + "}";
}

std::string menu_json(const menu_directory& menu)
{
    std::string rows = "[";
    // A size of 1 means that only the bracket is there, so the first row gets no comma before it.
    for (const menu_directory_row& row : menu.rows)
        rows += (rows.size() > 1 ? "," : "") + std::string("{") + field("entry", number(row.number)) + ","
            + field("name", quoted(row.name)) + "," + field("kind", quoted(kind_words(row))) + ","
            + field("bank", number(row.bank)) + "," + field("offset", number(row.offset)) + ","
            + field("size", number(row.size)) + "}";
    return "{" + field("title", quoted(menu.title)) + "," + field("entries", rows + "]") + "}";
}

}  // namespace

std::string listing_json(const cartridge_listing& listing)
{
    std::string rows = "[";
    // Warnings are skipped, so the comma depends on the text built so far: an index into the
    // entries would put one before the first row when a warning precedes it.
    for (const placement_note& entry : listing.entries)
        if (entry.is_row)
            rows += (rows.size() > 1 ? "," : "") + row_json(entry.row);
    rows += "]";
    std::string out = "{" + field("name", quoted(printable_name(listing.header))) + ","
        + field("hardwareType", number(listing.header.hardware_type)) + ","
        + field("exrom", number(listing.header.exrom)) + "," + field("game", number(listing.header.game)) + ","
        + field("kind", quoted(kind_word(listing.kind))) + ","
        + field("rows", rows) + "," + field("complete", truth(listing.complete));
    if (listing.complete) {
        out += "," + field("chips", "{" + field("U4", chip_json(listing.chips[0])) + ","
                                        + field("U3", chip_json(listing.chips[1])) + "}");
        out += "," + field("start", start_json(listing));
        using result = start_up_outcome::result;
        if (listing.start_up.what != result::none)
            out += "," + field("startUpLine", quoted(start_up_offer(listing.start_up)));
        if (listing.start_up.what == result::adds_code)
            out += "," + field("startUpMode", quoted(mode_name(listing.start_up.plan)));
        // startUpLine already has this sentence after "With -s: "; here it stands alone.
        if (listing.start_up.what == result::refused)
            out += "," + field("startUpRefusal", quoted(failure_sentence(listing.start_up.refusal)));
        if (listing.menu.found)
            out += "," + field("menu", menu_json(listing.menu));
    }
    return out + "}";
}
