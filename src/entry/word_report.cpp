#include "entry/word_report.h"

#include "cli/switches.h"
#include "texts/json_text.h"

namespace {

const char* use_name(word_use use)
{
    switch (use) {
    case word_use::cartridge: return "cartridge";
    case word_use::lone_chip_image: return "loneChipImage";
    case word_use::joined_u4: return "joinedU4";
    case word_use::joined_u3: return "joinedU3";
    case word_use::join_output: return "joinOutput";
    case word_use::menu_entry: return "menuEntry";
    case word_use::menu_name: return "menuName";
    case word_use::switch_word: return "switch";
    case word_use::not_looked_at: return "notLookedAt";
    case word_use::not_run: return "notRun";
    case word_use::help: return "help";
    }
    return "";
}

bool has_job(word_use use)
{
    return use == word_use::cartridge || use == word_use::lone_chip_image || use == word_use::joined_u4
        || use == word_use::joined_u3 || use == word_use::join_output || use == word_use::menu_entry
        || use == word_use::menu_name;
}

std::string both_images(const job& work)
{
    return work.u4_name + " and " + work.u3_name;
}

std::string converted(const job& work)
{
    if (work.mode == run_mode::list)
        return "to be listed";
    std::string out = "to be converted into " + both_images(work);
    if (work.pad_output)
        out += ", padded to 512 kB";
    if (work.start_up)
        out += ", with -s";
    return out;
}

// The first name, which a run of names that are not several files runs alone.
std::string first_name(const std::vector<std::string>& arguments)
{
    return arguments.size() >= 2 ? arguments[1] : "";
}

std::string not_looked_at(const command_line& line, const std::string& word, const std::vector<std::string>& arguments)
{
    if (line.not_a_file.empty())
        return "not looked at: it comes after the switches of " + first_name(arguments)
            + ", and nothing after them is read";
    std::string which = word == line.not_a_file ? std::string("it") : line.not_a_file;
    return "not looked at: " + which + " names no cartridge (.crt) and no chip image (_U4.bin, _U3.bin), so the "
        "names are not several files, and " + first_name(arguments) + " is run alone";
}

std::string says(const command_line& line, std::size_t at, const std::vector<std::string>& arguments)
{
    const word_role& role = line.roles[at];
    const std::string& word = arguments[at + 1];
    const job* work = has_job(role.use) && role.job < line.jobs.size() ? &line.jobs[role.job] : nullptr;
    switch (role.use) {
    case word_use::cartridge: return work ? converted(*work) : "";
    case word_use::lone_chip_image:
        return work ? "read as a cartridge " + converted(*work) + ": a chip image is joined only with the other "
                                                                   "chip's image of the same name, among several files"
                    : "";
    case word_use::joined_u4: return work ? "to be joined with " + work->u3_name + " into " + work->cartridge_name + ", as its U4 image" : "";
    case word_use::joined_u3: return work ? "to be joined with " + work->u4_name + " into " + work->cartridge_name + ", as its U3 image" : "";
    case word_use::join_output: return work ? "the cartridge that the join of " + both_images(*work) + " is to write" : "";
    case word_use::menu_entry: return work ? "entry " + std::to_string(at + 1) + " of the menu in " + both_images(*work) : "";
    case word_use::menu_name: return work ? "the menu's name: it is written to " + both_images(*work) : "";
    case word_use::switch_word: return "a switch";
    case word_use::not_looked_at: return not_looked_at(line, word, arguments);
    case word_use::not_run:
        return line.what == command::words_after_menu ? "not run: only -p may follow -m and its name"
                                                      : "not run: the switches do not go together";
    case word_use::help: return "asks for the help screen or the version";
    }
    return "";
}

bool worth_a_note(word_use use)
{
    return use == word_use::lone_chip_image || use == word_use::not_looked_at || use == word_use::not_run;
}

bool has_mode(const command_line& line, run_mode mode)
{
    for (const job& work : line.jobs)
        if (work.mode == mode)
            return true;
    return false;
}

// Whether the run's switches hold this one, in any of its spellings.
bool given(const command_line& line, const std::vector<std::string>& arguments, switch_word which)
{
    for (std::size_t at = 0; at < line.roles.size() && at + 1 < arguments.size(); ++at)
        if (line.roles[at].use == word_use::switch_word && switch_of(arguments[at + 1]) == which)
            return true;
    return false;
}

// What a join does not do of the switches given.
std::string join_note(bool pad, bool start_up)
{
    if (!pad && !start_up)
        return "";
    const char* never = pad && start_up ? "padded or given start-up code" : pad ? "padded" : "given start-up code";
    return std::string("A join writes a cartridge file, which is never ") + never + ".";
}

}  // namespace

std::string words_json(const command_line& line, const std::vector<std::string>& arguments)
{
    std::string out = "[";
    for (std::size_t at = 0; at < line.roles.size() && at + 1 < arguments.size(); ++at) {
        const word_role& role = line.roles[at];
        out += (at ? "," : "") + std::string("{") + field("word", quoted(arguments[at + 1])) + ","
            + field("use", quoted(use_name(role.use))) + ","
            + field("job", has_job(role.use) ? number(std::int64_t(role.job)) : "null") + ","
            + field("says", quoted(says(line, at, arguments))) + "}";
    }
    return out + "]";
}

std::string notes_json(const command_line& line, const std::vector<std::string>& arguments)
{
    std::vector<std::string> notes;
    for (std::size_t at = 0; at < line.roles.size() && at + 1 < arguments.size(); ++at)
        if (worth_a_note(line.roles[at].use))
            notes.push_back(arguments[at + 1] + ": " + says(line, at, arguments) + ".");
    bool pad = given(line, arguments, switch_word::pad);
    bool start_up = given(line, arguments, switch_word::start);
    if (has_mode(line, run_mode::join) && !join_note(pad, start_up).empty())
        notes.push_back(join_note(pad, start_up));
    if (has_mode(line, run_mode::menu) && start_up)
        notes.push_back("A menu gets no start-up code: its menu starts every entry itself.");
    std::string out = "[";
    for (const std::string& note : notes)
        out += (out.size() > 1 ? "," : "") + quoted(note);
    return out + "]";
}
