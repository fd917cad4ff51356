#include "listing/listing_json.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
            out += escape;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string hex4(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return quoted(text);
}

std::string field(const char* name, const std::string& value)
{
    return quoted(name) + ":" + value;
}

std::string number(std::int64_t value)
{
    return std::to_string(value);
}

std::string truth(bool value)
{
    return value ? "true" : "false";
}

std::string names(const std::vector<std::string>& list)
{
    std::string out = "[";
    for (const std::string& name : list)
        out += (out.size() > 1 ? "," : "") + quoted(name);
    return out + "]";
}

// The first and the last bank that the row's bytes touch, when it has any.
std::string banks_json(const listing_row& row)
{
    if (row.size == 0 || row.at >= chip_size)
        return "";
    std::int64_t last = std::min<std::int64_t>(bank_count - 1, (row.at + row.size - 1) / bank_size);
    return "," + field("banks", "[" + number(row.at / bank_size) + "," + number(last) + "]");
}

std::string row_json(const listing_row& row)
{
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
    if (listing.start.starts())
        out += "," + field("vector", hex4(listing.start.vector)) + ","
            + field("chip", quoted(chip_label(listing.start.runs_in))) + "," + field("bank", "0");
    return out + "}";
}

const char* kind_of(run_mode mode)
{
    switch (mode) {
    case run_mode::convert: return "convert";
    case run_mode::list: return "list";
    case run_mode::join: return "join";
    }
    return "";
}

std::string start_up_json(const start_up_plan& plan)
{
    std::string out = "{" + field("added", truth(plan.adds_code())) + "," + field("line", quoted(start_up_line(plan)));
    if (plan.adds_code())
        out += "," + field("mode", quoted(mode_name(plan))) + "," + field("bank", number(plan.shift));
    return out + "}";
}

}  // namespace

std::string listing_json(const cartridge_listing& listing)
{
    std::string rows = "[";
    for (const listing_entry& entry : listing.entries)
        if (entry.is_row)
            rows += (rows.size() > 1 ? "," : "") + row_json(entry.row);
    rows += "]";
    std::string out = "{" + field("name", quoted(printable_name(listing.header))) + ","
        + field("hardwareType", number(listing.header.hardware_type)) + ","
        + field("exrom", number(listing.header.exrom)) + "," + field("game", number(listing.header.game)) + ","
        + field("rows", rows) + "," + field("complete", truth(listing.complete));
    if (listing.complete) {
        out += "," + field("chips", "{" + field("U4", chip_json(listing.chips[0])) + ","
                                        + field("U3", chip_json(listing.chips[1])) + "}");
        out += "," + field("start", start_json(listing));
        if (listing.offers_start_up())
            out += "," + field("startUpMode", quoted(mode_name(listing.start_up)));
    }
    return out + "}";
}

std::string job_json(const job& work, const job_result& result, const cartridge_listing* listing)
{
    std::string out = "{" + field("kind", quoted(kind_of(work.mode))) + ","
        + field("cartridge", quoted(work.cartridge_name)) + "," + field("u4", quoted(work.u4_name)) + ","
        + field("u3", quoted(work.u3_name)) + "," + field("inputs", names(inputs_of(work))) + ","
        + field("outputs", names(outputs_of(work))) + "," + field("status", number(result.status));
    if (result.start_up)
        out += "," + field("startUp", start_up_json(*result.start_up));
    if (listing)
        out += "," + field("listing", listing_json(*listing));
    return out + "}";
}
