#include "entry/menu_json.h"

#include "menu/menu_names.h"
#include "texts/json_text.h"
#include "menu/menu_text.h"

namespace {

std::string entry_json(const planned_entry& entry)
{
    return "{" + field("name", quoted(name_text(entry.name))) + "," + field("kind", quoted(kind_text(entry))) + ","
        + field("type", number(int(entry.type))) + ","
        + field("load", entry.type == entry_type::program ? hex4(unsigned(entry.load_address)) : "null") + ","
        + field("bank", number(entry.bank)) + "," + field("offset", number(entry.offset)) + ","
        + field("size", number(entry.size)) + "}";
}

}  // namespace

std::string menu_json(const menu_plan& plan)
{
    std::string entries = "[";
    for (const planned_entry& entry : plan.entries)
        entries += (entries.size() > 1 ? "," : "") + entry_json(entry);
    return "{" + field("title", quoted(name_text(plan.title))) + "," + field("entries", entries + "]") + ","
        + field("lastBank", number(plan.last_bank)) + "," + field("banksFree", number(plan.banks_free())) + ","
        + field("line", quoted(menu_closing_line(plan))) + "}";
}
