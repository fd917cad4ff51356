/*
 * Derives a job's chip image names from its cartridge name, and tells from its mode which of its
 * names are read and which are written.
 */
#include "cli/job.h"

#include "texts/characters.h"
#include "platform/platform.h"

void derive_chip_names(job& work)
{
    const std::string& name = work.cartridge_name;
    // The last four characters are taken for the extension, unseen, but
    // never reach into the folder part of the name.
    std::size_t separator = name.find_last_of(path_separators);
    // For "games/x.crt" the separator is at 5 and the file part starts at 6; without a separator
    // the whole name is the file part.
    std::size_t file_part = separator == std::string::npos ? 0 : separator + 1;
    name_chip_images(work, name.substr(0, start_of_last_characters(name, file_part, 4)));
}

void name_chip_images(job& work, const std::string& stem)
{
    work.u4_name = stem + "_U4.bin";
    work.u3_name = stem + "_U3.bin";
}

std::vector<std::string> inputs_of(const job& work)
{
    switch (work.mode) {
    case run_mode::convert: return {work.cartridge_name};
    case run_mode::list:
        if (work.of_chip_images)
            return {work.u4_name, work.u3_name};
        return {work.cartridge_name};
    case run_mode::join: return {work.u4_name, work.u3_name};
    case run_mode::menu: return work.entries;
    }
    return {};
}

std::vector<std::string> outputs_of(const job& work)
{
    switch (work.mode) {
    case run_mode::convert:
    case run_mode::menu: return {work.u4_name, work.u3_name};
    // A listing writes nothing, so the cartridge name it carries must not count as an output.
    case run_mode::list: return {};
    case run_mode::join: return {work.cartridge_name};
    }
    return {};
}
