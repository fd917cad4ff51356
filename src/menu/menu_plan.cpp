/*
 * Gives out the banks in two passes over the inputs: the cartridges first, then the programs
 * behind them. The entries keep the inputs' order and index, which compose_menu relies on to pair
 * the two, though their banks may not rise in that order. Nothing is written here; the sum at the
 * end tells whether it all fits.
 */
#include "menu/menu_plan.h"

#include "menu/menu_names.h"

namespace {

// The size a cartridge entry gives: the 8 or 16 KiB its mode shows.
std::int64_t cartridge_size(entry_type type)
{
    return type == entry_type::cartridge_8k || type == entry_type::ultimax_romh ? bank_size : 2 * bank_size;
}

}  // namespace

failure check_entry_count(std::size_t count)
{
    if (count <= most_entries)
        return {};
    failure what{failure_kind::menu_too_many};
    what.about.size = std::int64_t(count);
    return what;
}

failure plan_menu(const std::vector<menu_input>& inputs, const std::string& title, menu_plan& plan)
{
    if (failure what = check_entry_count(inputs.size()))
        return what;
    plan = {};
    plan.title = title;
    plan.entries.resize(inputs.size());
    int next_bank = first_entry_bank;
    for (std::size_t at = 0; at < inputs.size(); ++at) {
        if (inputs[at].is_program())
            continue;
        planned_entry& entry = plan.entries[at];
        entry.type = inputs[at].type;
        entry.bank = next_bank++;
        entry.size = cartridge_size(entry.type);
    }
    std::int64_t stream = 0;  // bytes of programs before this one
    for (std::size_t at = 0; at < inputs.size(); ++at) {
        if (!inputs[at].is_program())
            continue;
        planned_entry& entry = plan.entries[at];
        entry.load_address = inputs[at].program.load_address;
        // With next_bank 3 and 20000 bytes of programs before it, a program starts in bank 4 at
        // offset 3616.
        entry.bank = next_bank + int(stream / stream_bank_size);
        entry.offset = stream % stream_bank_size;
        entry.size = std::int64_t(inputs[at].program.file.size());
        stream += entry.size;
    }
    for (std::size_t at = 0; at < inputs.size(); ++at)
        plan.entries[at].name = menu_name(inputs[at].file_name);
    // Rounded up to whole banks: two cartridges and 20000 bytes of programs take 2 + 2 banks;
    // without programs the second part is 0.
    std::int64_t banks = next_bank - first_entry_bank + (stream + stream_bank_size - 1) / stream_bank_size;
    if (banks > bank_count - first_entry_bank) {
        failure what{failure_kind::menu_banks};
        what.about.size = banks;
        return what;
    }
    plan.last_bank = first_entry_bank - 1 + int(banks);
    return {};
}
