#include "menu/menu_plan.h"

#include "menu/menu_kinds.h"
#include "menu/menu_names.h"
#include "menu/menu_order.h"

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
    std::vector<std::string> names;
    for (const menu_input& input : inputs)
        names.push_back(menu_name(input.file_name));
    for (std::size_t input : menu_order(names)) {
        planned_entry entry;
        entry.name = names[input];
        entry.type = inputs[input].type;
        entry.input = input;
        plan.entries.push_back(entry);
    }
    int next_bank = first_entry_bank;
    for (planned_entry& entry : plan.entries) {
        if (entry.type == entry_type::program)
            continue;
        entry.bank = next_bank++;
        entry.size = entry_kind_of(entry.type).size;
    }
    std::int64_t stream = 0;  // bytes of programs before this one
    for (planned_entry& entry : plan.entries) {
        if (entry.type != entry_type::program)
            continue;
        const program_model& program = inputs[entry.input].program;
        entry.load_address = program.load_address;
        entry.bank = next_bank + int(stream / stream_bank_size);
        entry.offset = stream % stream_bank_size;
        entry.size = std::int64_t(program.file.size());
        stream += entry.size;
    }
    std::int64_t banks = next_bank - first_entry_bank + (stream + stream_bank_size - 1) / stream_bank_size;
    if (banks > bank_count - first_entry_bank) {
        failure what{failure_kind::menu_banks};
        what.about.size = banks;
        return what;
    }
    plan.last_bank = first_entry_bank - 1 + int(banks);
    return {};
}
