/*
 * Sorts file names into jobs by their endings alone, without opening a file. A name is split into
 * a stem and a chip; two names with equal stems and different chips share one join, or one listing
 * with -l, and a name without a partner gets a job of its own. Jobs and roles are built in the
 * same pass, so a role's number is an index into the returned jobs.
 */
#include "cli/several_files.h"

#include <algorithm>
#include <cctype>

#include "cli/switches.h"
#include "platform/platform.h"

namespace {

constexpr std::string_view u4_ending = "_U4.bin";
constexpr std::string_view u3_ending = "_U3.bin";

bool same_letters(char one, char other, bool any_case)
{
    // The casts matter: std::tolower is undefined for negative values other than EOF, which a
    // plain char above 0x7F can have.
    return any_case ? std::tolower((unsigned char)one) == std::tolower((unsigned char)other) : one == other;
}

bool ends_with(const std::string& name, std::string_view ending, bool any_case)
{
    // The size test must come first: for a shorter name the subtraction would point before its
    // beginning.
    return name.size() >= ending.size()
        && std::equal(ending.begin(), ending.end(), name.end() - long(ending.size()),
                      [any_case](char one, char other) { return same_letters(one, other, any_case); });
}

// The S of S_U4.bin or S_U3.bin, and which of the two it is.
struct chip_name {
    std::string stem;
    bool u4 = false;
    bool is_chip = false;
};

chip_name chip_of(const std::string& name)
{
    if (ends_with(name, u4_ending, case_blind_names))
        return {name.substr(0, name.size() - u4_ending.size()), true, true};
    if (ends_with(name, u3_ending, case_blind_names))
        return {name.substr(0, name.size() - u3_ending.size()), false, true};
    return {};
}

bool pair_of(const chip_name& one, const chip_name& other)
{
    // Here `other` alone is tested for being a chip image; the caller has to make sure of `one`.
    return other.is_chip && other.u4 != one.u4 && one.stem.size() == other.stem.size()
        && std::equal(one.stem.begin(), one.stem.end(), other.stem.begin(),
                      [](char a, char b) { return same_letters(a, b, case_blind_names); });
}

job named(run_mode mode, const std::string& name, const run_switches& given)
{
    job work;
    work.mode = mode;
    work.cartridge_name = name;
    work.pad_output = mode == run_mode::convert && given.pad;
    work.start_up = mode == run_mode::convert && given.start_up;
    derive_chip_names(work);
    return work;
}

// The join of a pair, or with -l the listing of what it would write.
job join_of(const chip_name& first, const std::string& name, const std::string& partner, bool listed)
{
    job work;
    work.mode = listed ? run_mode::list : run_mode::join;
    work.of_chip_images = listed;
    work.cartridge_name = first.stem + ".crt";
    // The pair may come in either order, so the first name's chip decides which name goes where.
    work.u4_name = first.u4 ? name : partner;
    work.u3_name = first.u4 ? partner : name;
    return work;
}

}  // namespace

bool names_a_chip_image(const std::string& name)
{
    return ends_with(name, u4_ending, case_blind_names) || ends_with(name, u3_ending, case_blind_names);
}

bool names_a_file(const std::string& name)
{
    return ends_with(name, ".crt", true) || names_a_chip_image(name);
}

bool are_several_files(const std::vector<std::string>& names)
{
    return names.size() >= 2 && std::all_of(names.begin(), names.end(), names_a_file);
}

std::vector<job> several_files(const std::vector<std::string>& names, const run_switches& given,
                               std::vector<word_role>& roles)
{
    std::vector<job> jobs;
    std::vector<bool> taken(names.size(), false);  // by a pair that comes earlier
    std::vector<word_role> found(names.size());
    for (std::size_t at = 0; at < names.size(); ++at) {
        if (taken[at])
            continue;
        chip_name chip = chip_of(names[at]);
        std::size_t partner = at + 1;
        // Takes the nearest free counterpart further on: of S_U4.bin, S_U4.bin, S_U3.bin the first
        // gets the U3 name and the second stays alone.
        while (chip.is_chip && partner < names.size() && (taken[partner] || !pair_of(chip, chip_of(names[partner]))))
            ++partner;
        if (chip.is_chip && partner < names.size()) {
            taken[partner] = true;
            // Read before the push, jobs.size() is the index of the new job: a_U4.bin, b.crt,
            // a_U3.bin give roles for jobs 0, 1 and 0.
            found[at] = {chip.u4 ? word_use::joined_u4 : word_use::joined_u3, jobs.size()};
            found[partner] = {chip.u4 ? word_use::joined_u3 : word_use::joined_u4, jobs.size()};
            jobs.push_back(join_of(chip, names[at], names[partner], given.list));
        } else {
            found[at] = {chip.is_chip ? word_use::lone_chip_image : word_use::cartridge, jobs.size()};
            jobs.push_back(named(given.list ? run_mode::list : run_mode::convert, names[at], given));
        }
    }
    roles.insert(roles.end(), found.begin(), found.end());
    return jobs;
}
