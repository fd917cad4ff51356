/*
 * Turns the entries and switches of a menu run into one job, choosing the output names and the
 * text for the title.
 */
#include "cli/menu_switch.h"

#include "platform/platform.h"

namespace {

// The folder part of a name, with its last separator; empty for none.
std::string folder_of(const std::string& name)
{
    std::size_t separator = name.find_last_of(path_separators);
    return separator == std::string::npos ? std::string() : name.substr(0, separator + 1);
}

}  // namespace

job menu_of(const std::vector<std::string>& entries, const run_switches& given)
{
    job work;
    work.mode = run_mode::menu;
    work.entries = entries;
    // The list must hold at least one entry, since front() of an empty vector is undefined.
    work.cartridge_name = entries.front();
    work.pad_output = given.pad;
    if (given.menu_named) {
        name_chip_images(work, given.menu_name);
        work.title_from = given.menu_name;
    } else if (entries.size() == 1) {
        derive_chip_names(work);
        work.title_from = entries.front();
    } else {
        // title_from stays empty here, which selects the default title.
        name_chip_images(work, folder_of(entries.front()) + "menu");
    }
    return work;
}
