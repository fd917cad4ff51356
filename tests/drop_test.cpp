// What the arguments after the first make of a run, as a user meets it:
// several files dropped at once (every argument an existing *.crt, *_U4.bin
// or *_U3.bin file, the second no switch) are done one job after another
// with a summary and the OR of their statuses; anything else is a run of
// the first file, with a switch in second place (-p, --pad, ...) or not.
// Each case builds its files in a fresh directory, runs the program there
// with standard input at its end, and checks the exact console bytes, the
// exit status and the files left.

#include <optional>

#include <gtest/gtest.h>

#include "chip_sizes.h"
#include "cli_table.h"
#include "console_texts.h"
#include "crt_builder.h"
#include "crt_model.h"

namespace {

using crt::bytes;

std::string stem_of(const std::string& name)
{
    return name.substr(0, name.size() - 4);
}

// Two packets, U4 bank 0 and U3 bank 2, their data from the seed.
bytes cartridge(unsigned seed)
{
    return crt::image({{0, 0x8000, crt::pattern(1000, seed)}, {2, 0xA000, crt::pattern(3000, seed + 1)}});
}

// Every bank of both chips written.
const bytes full_cartridge = crt::image(crt::banks());

std::vector<expected_file> converted(const std::string& name, const bytes& image, bool padded = false)
{
    crt::chips chips = crt::expected_chips(image);
    if (padded) {
        chips.u4.resize(chip_size, 0xFF);
        chips.u3.resize(chip_size, 0xFF);
    }
    return {{stem_of(name) + "_U4.bin", chips.u4}, {stem_of(name) + "_U3.bin", chips.u3}};
}

std::vector<expected_file> no_outputs(const std::string& name)
{
    return {{stem_of(name) + "_U4.bin", std::nullopt}, {stem_of(name) + "_U3.bin", std::nullopt}};
}

// One job of a drop: the names it takes from the command line, the
// cartridge name its block shows, its files, what it prints and ends with.
struct dropped {
    std::vector<std::string> names;
    std::string cartridge;
    setup_step setup;
    std::string text;
    int status;
    std::vector<expected_file> files;
    bool unreadable = false;
};

dropped converts(const std::string& name, const bytes& image = cartridge(1))
{
    return {{name}, name, writes(name, image), texts::start(name) + texts::done(), 0, converted(name, image)};
}

// A cartridge whose job fails with the given status.
dropped fails(int status, const std::string& name)
{
    const std::string stem = stem_of(name);
    const std::string start = texts::start(name);
    const std::vector<expected_file> empty = {{stem + "_U4.bin", bytes{}}, {stem + "_U3.bin", bytes{}}};
    switch (status) {
    case 1: {
        setup_step unreadable = [=](const fs::path& dir) {
            writes(name, cartridge(1))(dir);
            fs::permissions(dir / name, fs::perms::none);
        };
        return {{name}, name, unreadable, start + texts::input_error(name), 1, no_outputs(name), true};
    }
    case 2: {
        setup_step blocked = [=](const fs::path& dir) {
            writes(name, cartridge(1))(dir);
            fs::create_directory(dir / (stem + "_U4.bin"));
        };
        return {{name}, name, blocked, start + texts::output_error(stem + "_U4.bin", false), 2,
                {{stem + "_U3.bin", std::nullopt}}};
    }
    case 4:
        return {{name}, name, writes(name, bytes(100, 'x')), start + texts::signature_error(), 4, no_outputs(name)};
    case 8:
        return {{name}, name, writes(name, crt::header()), start + texts::no_packet(64), 8, empty};
    default: {
        bytes cut = crt::image({{0, 0x8000, crt::pattern(bank_size, 5)}});
        cut.resize(64 + 16 + 100);
        return {{name}, name, writes(name, cut), start + texts::cut_short(64), 16, empty};
    }
    }
}

const bytes u4_chip = crt::pattern(2 * bank_size, 7);
const bytes u3_chip = crt::pattern(3000, 8);

dropped joins(const std::string& stem, const bytes& u4 = u4_chip, const bytes& u3 = u3_chip)
{
    const std::string name = stem + ".crt";
    const bytes joined = crt::joined(u4, u3);
    return {{stem + "_U4.bin", stem + "_U3.bin"}, name, writes_chips(stem, u4, u3),
            texts::join_start(name) + texts::joined((joined.size() - 64) / (16 + bank_size)), 0,
            {{name, joined}, {stem + "_U4.bin", u4}, {stem + "_U3.bin", u3}}};
}

// A chip image without its partner, converted like any other name: it has
// no cartridge header.
dropped lone_chip(const std::string& name)
{
    return {{name}, name, writes(name, u4_chip), texts::start(name) + texts::signature_error(), 4, no_outputs(name)};
}

// The jobs in order; the arguments are their names unless given.
cli_case drop_of(const std::string& name, const std::vector<dropped>& jobs, std::vector<std::string> arguments = {})
{
    cli_case c;
    c.name = name;
    std::vector<setup_step> steps;
    std::vector<texts::job_end> ends;
    bool name_arguments = arguments.empty();
    for (const dropped& job : jobs) {
        steps.push_back(job.setup);
        c.output += job.text;
        c.status |= job.status;
        c.files.insert(c.files.end(), job.files.begin(), job.files.end());
        c.unreadable = c.unreadable || job.unreadable;
        if (name_arguments)
            arguments.insert(arguments.end(), job.names.begin(), job.names.end());
        ends.push_back({job.cartridge, job.status});
    }
    if (jobs.size() >= 2)
        c.output += texts::summary(ends);
    c.setup = [steps](const fs::path& dir) {
        for (const setup_step& step : steps)
            step(dir);
    };
    c.arguments = arguments;
    return c;
}

void add_status_cases(std::vector<cli_case>& cases)
{
    for (int status : {1, 2, 4, 8, 16}) {
        const std::string s = std::to_string(status);
        cases.push_back(drop_of("two files, the second ends with " + s, {converts("a.crt"), fails(status, "b.crt")}));
        cases.push_back(drop_of("two files, the first ends with " + s, {fails(status, "a.crt"), converts("b.crt")}));
    }
    cases.push_back(drop_of("two files fail with 4 and 8", {fails(4, "a.crt"), fails(8, "b.crt")}));
    cases.push_back(drop_of("two files both done", {converts("a.crt", cartridge(1)), converts("b.crt", cartridge(2))}));
    cases.push_back(drop_of("five files, every failure but an input error",
                            {fails(16, "a.crt"), converts("b.crt"), fails(2, "c.crt"), fails(8, "d.crt"),
                             fails(4, "e.crt")}));
    cases.push_back(drop_of("five files, every failure",
                            {fails(1, "a.crt"), fails(2, "b.crt"), fails(4, "c.crt"), fails(8, "d.crt"),
                             fails(16, "e.crt")}));
    cases.push_back(drop_of("five files done",
                            {converts("a.crt", cartridge(1)), converts("b.crt", cartridge(3)),
                             converts("c.crt", cartridge(5)), converts("d.crt", cartridge(7)),
                             converts("e.crt", cartridge(9))}));
}

void add_pair_cases(std::vector<cli_case>& cases)
{
    cases.push_back(drop_of("a pair alone is one join", {joins("game")}));
    cases.push_back(drop_of("a pair U3 first", {joins("game")}, {"game_U3.bin", "game_U4.bin"}));
    cases.push_back(drop_of("a cartridge and a pair", {converts("a.crt"), joins("game")}));
    cases.push_back(drop_of("a pair joins in the place of its first", {joins("game"), converts("a.crt")},
                            {"game_U4.bin", "a.crt", "game_U3.bin"}));
    cases.push_back(drop_of("two pairs crossed", {joins("x", u4_chip, u3_chip), joins("y", u3_chip, u4_chip)},
                            {"x_U3.bin", "y_U4.bin", "x_U4.bin", "y_U3.bin"}));

    const bytes old = {'o', 'l', 'd'};
    cases.push_back({"a pair whose cartridge exists", [=](const fs::path& dir) {
                         writes_chips("game", u4_chip, u3_chip)(dir);
                         writes("game.crt", old)(dir);
                     },
                     {"game_U4.bin", "game_U3.bin"}, texts::join_start("game.crt") + texts::output_exists("game.crt"),
                     2, {{"game.crt", old}, {"game_U4.bin", u4_chip}, {"game_U3.bin", u3_chip}}});
    // The conversion replaces the chip images first; the join then finds its
    // cartridge in place.
    const bytes image = cartridge(4);
    std::vector<expected_file> files = converted("game.crt", image);
    files.push_back({"game.crt", image});
    cases.push_back({"a cartridge and its own pair", [=](const fs::path& dir) {
                         writes_chips("game", u4_chip, u3_chip)(dir);
                         writes("game.crt", image)(dir);
                     },
                     {"game.crt", "game_U4.bin", "game_U3.bin"},
                     texts::start("game.crt") + texts::done() + texts::join_start("game.crt")
                         + texts::output_exists("game.crt") + texts::summary({{"game.crt", 0}, {"game.crt", 2}}),
                     2, files});

    cases.push_back(drop_of("a lone chip image is converted", {converts("a.crt"), lone_chip("game_U4.bin")}));
    cases.push_back(drop_of("two chip images of different names", {lone_chip("a_U4.bin"), lone_chip("b_U3.bin")}));
    cases.push_back(drop_of("the same chip image twice", {lone_chip("game_U4.bin"), lone_chip("game_U4.bin")}));
    cases.push_back(drop_of("a chip image after its pair", {joins("game"), lone_chip("game_U4.bin")},
                            {"game_U4.bin", "game_U3.bin", "game_U4.bin"}));
}

void add_name_cases(std::vector<cli_case>& cases)
{
    cases.push_back(drop_of("the same file twice", {converts("a.crt"), converts("a.crt")}));
    // Every job starts from erased images.
    cases.push_back(drop_of("a full image, then a small one",
                            {converts("full.crt", full_cartridge), converts("small.crt", cartridge(6))}));
    cases.push_back(drop_of("a full image, then a short pair",
                            {converts("full.crt", full_cartridge), joins("game", bytes(10, 0x11), bytes(1, 0))}));
    cases.push_back(drop_of("upper-case extensions", {converts("A.CRT"), converts("b.Crt", cartridge(2))}));
    cases.push_back(drop_of("names in folders with blanks and other letters",
                            {converts("my carts/big game.crt"), converts("Grüße/игра.crt", cartridge(2)),
                             joins("my carts/x y")}));
}

// Not every argument an existing file of a cartridge's name, or a switch in
// second place: a run of the first file alone.
void add_single_file_cases(std::vector<cli_case>& cases)
{
    const bytes a = cartridge(1);
    const std::string a_done = texts::start("a.crt") + texts::done();
    auto with = [=](setup_step more) {
        return [=](const fs::path& dir) {
            writes("a.crt", a)(dir);
            writes("b.crt", cartridge(2))(dir);
            if (more)
                more(dir);
        };
    };
    std::vector<expected_file> a_only = converted("a.crt", a);
    a_only.insert(a_only.end(), {{"b_U4.bin", std::nullopt}, {"b_U3.bin", std::nullopt}});
    auto a_and = [&](const std::string& other) {
        std::vector<expected_file> files = converted("a.crt", a);
        for (const expected_file& file : no_outputs(other))
            files.push_back(file);
        return files;
    };
    auto folder = [](const std::string& name) { return [=](const fs::path& dir) { fs::create_directory(dir / name); }; };

    cases.push_back({"second name missing", with(nullptr), {"a.crt", "missing.crt"}, a_done, 0, a_and("missing.crt")});
    cases.push_back({"second name not a cartridge's", with(writes("notes.txt", cartridge(3))), {"a.crt", "notes.txt"},
                     a_done, 0, a_and("notes.txt")});
    cases.push_back({"second name a chip image in lower case", with(writes("game_u4.bin", u4_chip)),
                     {"a.crt", "game_u4.bin"}, a_done, 0, a_and("game_u4.bin")});
    cases.push_back({"second name a folder", with(folder("dir.crt")), {"a.crt", "dir.crt"}, a_done, 0,
                     a_and("dir.crt")});
    cases.push_back({"second name a folder of a chip's name", with(folder("game_U3.bin")), {"a.crt", "game_U3.bin"},
                     a_done, 0, a_and("game_U3.bin")});
    cases.push_back({"third name missing", with(nullptr), {"a.crt", "b.crt", "missing.crt"}, a_done, 0, a_only});
    cases.push_back({"third argument a switch", with(nullptr), {"a.crt", "b.crt", "-p"}, a_done, 0, a_only});
    cases.push_back({"first name not a cartridge's", with(writes("notes.txt", bytes(100, 'x'))),
                     {"notes.txt", "a.crt"}, texts::start("notes.txt") + texts::signature_error(), 4,
                     {{"notes_U4.bin", std::nullopt}, {"a_U4.bin", std::nullopt}}});

    std::vector<expected_file> a_padded = converted("a.crt", a, true);
    a_padded.insert(a_padded.end(), {{"b_U4.bin", std::nullopt}, {"b_U3.bin", std::nullopt}});
    for (std::string pad : {"-p", "/P", "--pad"})
        cases.push_back({"second argument " + pad, with(nullptr), {"a.crt", pad, "b.crt"}, a_done, 0, a_padded});
    std::vector<expected_file> nothing = {{"a_U4.bin", std::nullopt}, {"b_U4.bin", std::nullopt}};
    for (std::string list : {"-l", "--list"})
        cases.push_back({"second argument " + list, with(nullptr), {"a.crt", list, "b.crt"}, "", 0, nothing,
                         platform::both, {"a.crt", "-l"}});
    // Only the first two characters of a switch count: such a file name is one.
    cases.push_back({"second name a file -p.crt", with(writes("-p.crt", cartridge(3))), {"a.crt", "-p.crt", "b.crt"},
                     a_done, 0, a_padded});
    cases.push_back({"second name a file -l.crt", with(writes("-l.crt", cartridge(3))), {"a.crt", "-l.crt", "b.crt"},
                     "", 0, nothing, platform::both, {"a.crt", "-l"}});
    cases.push_back({"second argument --join", with(nullptr), {"a.crt", "--join", "b.crt"},
                     texts::join_start("a.crt") + texts::join_input_error("a_U4.bin"), 1, nothing});

    for (std::string help : {"-h", "/?", "--help"})
        cases.push_back({"help " + help + " before files", with(nullptr), {help, "a.crt", "b.crt"}, texts::help(), 0,
                         nothing});
    cases.push_back({"version before files", with(nullptr), {"--version", "a.crt", "b.crt"},
                     texts::version(ROMTWINE_EXPECTED_VERSION), 0, nothing});
}

// The long switches in second place do what the short ones do; any other
// word that starts with "--" there is ignored.
void add_switch_cases(std::vector<cli_case>& cases)
{
    const std::string game = "game.crt";
    const bytes image = cartridge(1);
    const std::string done = texts::start(game) + texts::done();
    cases.push_back({"--pad", writes(game, image), {game, "--pad"}, done, 0, converted(game, image, true)});
    cases.push_back({"--list", writes(game, image), {game, "--list"}, "", 0, no_outputs(game), platform::both,
                     {game, "-l"}});
    const bytes joined = crt::joined(u4_chip, u3_chip);
    cases.push_back({"--join", writes_chips("game", u4_chip, u3_chip), {game, "--join"},
                     texts::join_start(game) + texts::joined(3), 0, {{game, joined}}});
    for (std::string ignored : {"--Pad", "--padding", "---pad", "--", "--LIST", "--joined", "--p"})
        cases.push_back({"ignored " + ignored, writes(game, image), {game, ignored}, done, 0, converted(game, image)});
}

std::vector<cli_case> all_cases()
{
    std::vector<cli_case> cases;
    add_status_cases(cases);
    add_pair_cases(cases);
    add_name_cases(cases);
    add_single_file_cases(cases);
    add_switch_cases(cases);
    return cases;
}

class arguments_run : public testing::TestWithParam<cli_case> {};

TEST_P(arguments_run, prints_exits_and_leaves_files_as_expected)
{
    run_cli_case(GetParam());
}

INSTANTIATE_TEST_SUITE_P(table, arguments_run, testing::ValuesIn(all_cases()), cli_case_name);

}  // namespace
