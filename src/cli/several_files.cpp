#include "cli/several_files.h"

#include <algorithm>
#include <cctype>

#include "platform/platform.h"
#include "cli/switches.h"

namespace {

constexpr std::string_view u4_ending = "_U4.bin";
constexpr std::string_view u3_ending = "_U3.bin";

bool ends_with(const std::string& name, std::string_view ending)
{
    return name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

bool is_cartridge_name(const std::string& name)
{
    std::string ending = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ending == ".crt" || ends_with(name, u4_ending) || ends_with(name, u3_ending);
}

// The S of S_U4.bin or S_U3.bin, and which of the two it is.
struct chip_name {
    std::string stem;
    bool u4 = false;
    bool is_chip = false;
};

chip_name chip_of(const std::string& name)
{
    if (ends_with(name, u4_ending))
        return {name.substr(0, name.size() - u4_ending.size()), true, true};
    if (ends_with(name, u3_ending))
        return {name.substr(0, name.size() - u3_ending.size()), false, true};
    return {};
}

job conversion(const std::string& name)
{
    job work;
    work.input_name = name;
    derive_output_names(work);
    return work;
}

job join_of(const std::string& stem)
{
    job work;
    work.input_name = stem + ".crt";
    work.mode = run_mode::join;
    derive_output_names(work);
    return work;
}

}  // namespace

bool is_drop(const std::vector<std::string>& arguments)
{
    if (arguments.size() < 3 || switch_of(arguments[2]) != second_switch::none)
        return false;
    return std::all_of(arguments.begin() + 1, arguments.end(), [](const std::string& name) {
        return is_cartridge_name(name) && is_regular_file(name);
    });
}

std::vector<job> jobs_of_drop(const std::vector<std::string>& arguments)
{
    std::vector<std::string> names(arguments.begin() + 1, arguments.end());
    std::vector<bool> taken(names.size(), false);  // by a pair that comes earlier
    std::vector<job> jobs;
    for (std::size_t at = 0; at < names.size(); ++at) {
        if (taken[at])
            continue;
        chip_name chip = chip_of(names[at]);
        std::size_t partner = at + 1;
        while (chip.is_chip && partner < names.size()) {
            chip_name other = chip_of(names[partner]);
            if (!taken[partner] && other.is_chip && other.u4 != chip.u4 && other.stem == chip.stem)
                break;
            ++partner;
        }
        if (chip.is_chip && partner < names.size()) {
            taken[partner] = true;
            jobs.push_back(join_of(chip.stem));
        } else {
            jobs.push_back(conversion(names[at]));
        }
    }
    return jobs;
}
