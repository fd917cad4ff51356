// What the arguments after the first make of a run, as a user meets it:
// several files dropped at once (two or more names, each ending in .crt,
// _U4.bin or _U3.bin, whether the file exists or not, then optionally
// switches for all: -l alone, -p, -s, or -p and -s) are done one job after
// another with a summary and the OR of their statuses, no job touching
// another job's files; anything else is a run of the first file, with a
// switch in second place (-p, --pad, ...) or not. Each case builds its
// files in a fresh directory, runs the program there with standard input at
// its end, and checks the exact console bytes, the exit status and the
// files left.

#include <optional>

#include <gtest/gtest.h>

#include "chip_sizes.h"
#include "cli_table.h"
#include "console_texts.h"
#include "crt_builder.h"
#include "crt_model.h"
#include "easyflash_images.h"
#include "example_cartridge.h"
#include "startup_cartridges.h"
#include "startup_texts.h"
#include "walk_texts.h"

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

// Every bank of both chips written; built once, when a case first needs it.
const bytes& full_cartridge()
{
    static const bytes file = crt::image(crt::banks());
    return file;
}

std::vector<expected_file> converted(const std::string& name, const bytes& image, bool padded = false)
{
    crt::chips chips = crt::expected_chips(image);
    if (padded) {
        chips.u4.resize(chip_size, 0xFF);
        chips.u3.resize(chip_size, 0xFF);
    }
    return {{stem_of(name) + "_U4.bin", chips.u4}, {stem_of(name) + "_U3.bin", chips.u3}};
}

// One job of a drop: the names it takes from the command line, its files,
// what it prints and ends with.
struct dropped {
    std::vector<std::string> names;
    setup_step setup;
    std::string text;
    int status;
    std::vector<expected_file> files;
    bool unreadable = false;
};

dropped converts(const std::string& name, const bytes& image = cartridge(1))
{
    return {{name}, writes(name, image), texts::start(name) + texts::done(), 0, converted(name, image)};
}

// A cartridge whose job fails with the given status.
dropped fails(int status, const std::string& name)
{
    const std::string stem = stem_of(name);
    const std::string start = texts::start(name);
    const std::vector<expected_file> empty = chip_outputs(stem, left::empty);
    switch (status) {
    case 1: {
        setup_step unreadable = [=](const fs::path& dir) {
            writes(name, cartridge(1))(dir);
            fs::permissions(dir / name, fs::perms::none);
        };
        return {{name}, unreadable, start + texts::input_error(name), 1,
                chip_outputs(stem_of(name), left::absent), true};
    }
    case 2: {
        setup_step blocked = [=](const fs::path& dir) {
            writes(name, cartridge(1))(dir);
            fs::create_directory(dir / (stem + "_U4.bin"));
        };
        return {{name}, blocked, start + texts::output_error(stem + "_U4.bin", false), 2,
                {{stem + "_U3.bin", std::nullopt}}};
    }
    case 4:
        return {{name}, writes(name, bytes(100, 'x')), start + texts::signature_error(), 4,
                chip_outputs(stem_of(name), left::absent)};
    case 8:
        return {{name}, writes(name, crt::header()), start + texts::no_packet(64), 8, empty};
    default: {
        bytes cut = crt::image({{0, 0x8000, crt::pattern(bank_size, 5)}});
        cut.resize(64 + 16 + 100);
        return {{name}, writes(name, cut), start + texts::cut_short(64), 16, empty};
    }
    }
}

const bytes u4_chip = crt::pattern(2 * bank_size, 7);
const bytes u3_chip = crt::pattern(3000, 8);

// A join of the chip images, which writes the packets counted: by default
// U4's two banks and U3's one.
dropped joins(const std::string& stem, const bytes& u4 = u4_chip, const bytes& u3 = u3_chip, std::size_t packets = 3)
{
    const std::string name = stem + ".crt";
    return {{stem + "_U4.bin", stem + "_U3.bin"}, writes_chips(stem, u4, u3),
            texts::join_start(name) + texts::joined(packets), 0,
            {{name, crt::joined(u4, u3)}, {stem + "_U4.bin", u4}, {stem + "_U3.bin", u3}}};
}

// A chip image without its partner, converted like any other name: it has
// no cartridge header.
dropped lone_chip(const std::string& name)
{
    return {{name}, writes(name, u4_chip), texts::start(name) + texts::signature_error(), 4,
            chip_outputs(stem_of(name), left::absent)};
}

// A name that is no file (nothing there, or what `setup` makes): its job
// fails with its input error.
dropped missing(const std::string& name, setup_step setup = nullptr)
{
    return {{name}, std::move(setup), texts::start(name) + texts::input_error(name), 1,
            chip_outputs(stem_of(name), left::absent)};
}

dropped folder(const std::string& name)
{
    return missing(name, [=](const fs::path& dir) { fs::create_directories(dir / name); });
}

// A job that does not run because one of its outputs, the one named, is
// another job's file: its banner and names, and the refusal. A conversion
// given its cartridge writes it, and it stays; its outputs are the other
// jobs' to make and check.
dropped refused_conversion(const std::string& name, const std::string& output,
                           const std::optional<bytes>& image = std::nullopt)
{
    dropped job = {{name}, nullptr, texts::start(name) + texts::output_shared(output), 2, {}};
    if (image) {
        job.setup = writes(name, *image);
        job.files = {{name, *image}};
    }
    return job;
}

// A join, its chip images written.
dropped refused_join(const std::string& stem, const std::string& output)
{
    return {{stem + "_U4.bin", stem + "_U3.bin"}, writes_chips(stem, u4_chip, u3_chip),
            texts::join_start(stem + ".crt") + texts::output_shared(output), 2,
            {{stem + "_U4.bin", u4_chip}, {stem + "_U3.bin", u3_chip}}};
}

// What -l prints for cartridge(1) or (2) after the name block, up to the
// start line: the header, the rows (U3's at bank x size), the totals and the
// map; the start line tells the two apart.
const std::string two_packets_listed = "Cartridge name: ROMTWINE TEST\nHardware type: 32\nEXROM line: 1, GAME line: 0\n\n"
                                       "    offset bank   load  size chip     at\n"
                                       "        64    0  $8000  1000   U4 $00000\n"
                                       "      1080    2  $A000  3000   U3 $01770\n"
                                       "\nU4: 1 packets, 1000 bytes\nU3: 1 packets, 9000 bytes\n"
                                       "\nBanks   0       8       16      24      32      40      48      56\n"
                                       "U4      #...............................................................\n"
                                       "U3      ##..............................................................\n";
const std::string start_line_1 =
    "\nStart: reset vector $DFDE points outside the cartridge: an EasyFlash will not start this cartridge.\n";
const std::string start_line_2 =
    "\nStart: reset vector $0403 points outside the cartridge: an EasyFlash will not start this cartridge.\n";

// -l after the names, for cartridge(1) or (2): the listing stated above,
// no file.
dropped lists(const std::string& name, unsigned seed = 1)
{
    return {{name}, writes(name, cartridge(seed)),
            texts::list_start(name) + two_packets_listed + (seed == 1 ? start_line_1 : start_line_2) + texts::done(), 0,
            chip_outputs(stem_of(name), left::absent)};
}

// The same for the full cartridge, whose 128 rows the test-side walk gives.
dropped lists_full(const std::string& name)
{
    return {{name}, writes(name, full_cartridge()), texts::listing(name, crt::expected_chips(full_cartridge())),
            0, chip_outputs(stem_of(name), left::absent)};
}

// -l of a pair: the listing of the cartridge that their join would write,
// as -l of that file prints it after its name block, and no file made.
dropped lists_pair(const std::string& stem, const bytes& u4 = u4_chip, const bytes& u3 = u3_chip)
{
    const std::string name = stem + ".crt";
    std::string listed = texts::listing(name, crt::expected_chips(crt::joined(u4, u3)));
    return {{stem + "_U4.bin", stem + "_U3.bin"}, writes_chips(stem, u4, u3),
            texts::pair_list_start(stem) + listed.substr(texts::list_start(name).size()), 0,
            {{name, std::nullopt}, {stem + "_U4.bin", u4}, {stem + "_U3.bin", u3}}};
}

// -l of a pair that a join refuses: refused alike, and no file made.
dropped refused_pair(const std::string& stem, const std::optional<bytes>& u4, const std::optional<bytes>& u3,
                     const std::string& failure, int status)
{
    std::vector<expected_file> files = {{stem + ".crt", std::nullopt}, {stem + "_U4.bin", u4}, {stem + "_U3.bin", u3}};
    return {{stem + "_U4.bin", stem + "_U3.bin"}, writes_chips(stem, u4, u3), texts::pair_list_start(stem) + failure,
            status, files};
}

// -p, -s or both after the names, for an EasyFlash cartridge: -s adds no
// code to it and says so; with -s one that starts from its own vector.
dropped converts_with(const std::string& name, bool padded, bool start_up, const bytes& given = {})
{
    const bytes image = !given.empty() ? given : start_up ? crt::example_cartridge() : cartridge(1);
    return {{name}, writes(name, image),
            texts::start(name) + (start_up ? texts::no_start_up_code : "") + texts::done(), 0,
            converted(name, image, padded)};
}

// -s (and -p when padded) for a normal 8K cartridge whose bank 0 the
// KERNAL starts: moved to bank 1, the start-up code in U3 bank 0.
dropped starts_up(const std::string& name, bool padded)
{
    const startup_test::cartridge cart = startup_test::normal_8k();
    c64::chip_images made = c64::startup_images(cart.packets, 1, 0x06);
    if (padded) {
        made.u4.resize(chip_size, 0xFF);
        made.u3.resize(chip_size, 0xFF);
    }
    return {{name}, writes(name, cart.file()),
            texts::start(name) + texts::hardware_warning + texts::start_up_added(texts::start_up_kind::normal_8k, false)
                + texts::done(),
            0, {{stem_of(name) + "_U4.bin", made.u4}, {stem_of(name) + "_U3.bin", made.u3}}};
}

// The jobs in order, then the summary that follows several; the arguments
// are their names unless given.
cli_case drop_of(const std::vector<dropped>& jobs, const std::string& summary, std::vector<std::string> arguments = {})
{
    cli_case c;
    std::vector<setup_step> steps;
    bool name_arguments = arguments.empty();
    for (const dropped& job : jobs) {
        steps.push_back(job.setup);
        c.output += job.text;
        c.status |= job.status;
        c.files.insert(c.files.end(), job.files.begin(), job.files.end());
        c.unreadable = c.unreadable || job.unreadable;
        if (name_arguments)
            arguments.insert(arguments.end(), job.names.begin(), job.names.end());
    }
    c.output += summary;
    c.setup = [steps](const fs::path& dir) {
        for (const setup_step& step : steps)
            if (step)
                step(dir);
    };
    c.arguments = arguments;
    return c;
}

// The jobs' names, then the switches given.
std::vector<std::string> names_then(const std::vector<dropped>& jobs, const std::vector<std::string>& switches)
{
    std::vector<std::string> arguments;
    for (const dropped& job : jobs)
        arguments.insert(arguments.end(), job.names.begin(), job.names.end());
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    return arguments;
}

cli_case drop_then(const std::vector<dropped>& jobs, const std::vector<std::string>& switches,
                   const std::string& summary)
{
    return drop_of(jobs, summary, names_then(jobs, switches));
}

// One job, which prints no summary.
cli_case alone(const dropped& job, const std::vector<std::string>& arguments = {})
{
    return drop_of({job}, "", arguments);
}

// The summaries of runs in which every job is done.
const std::string two_done = "\nCartridges: 2, done: 2, failed: 0\n";
const std::string three_done = "\nCartridges: 3, done: 3, failed: 0\n";
const std::string five_done = "\nCartridges: 5, done: 5, failed: 0\n";

// The counts of two jobs of which one failed, the first line of a summary.
const std::string one_of_two_failed = "\nCartridges: 2, done: 1, failed: 1\n";

void add_status_cases(cli_cases& cases)
{
    // The status, and the summary's line when the first or the second fails.
    struct ending {
        int status;
        std::string first_line, second_line;
    };
    const std::vector<ending> endings = {
        {1, " a.crt: status 1\n", " b.crt: status 1\n"},  {2, " a.crt: status 2\n", " b.crt: status 2\n"},
        {4, " a.crt: status 4\n", " b.crt: status 4\n"},  {8, " a.crt: status 8\n", " b.crt: status 8\n"},
        {16, " a.crt: status 16\n", " b.crt: status 16\n"},
    };
    for (const ending& e : endings) {
        const std::string s = std::to_string(e.status);
        const platform where = e.status == 1 ? platform::posix_only : platform::both;  // an unreadable file
        cases.push_back({"two files, the second ends with " + s, [=] {
                             return drop_of({converts("a.crt"), fails(e.status, "b.crt")}, one_of_two_failed + e.second_line);
                         }, where});
        cases.push_back({"two files, the first ends with " + s, [=] {
                             return drop_of({fails(e.status, "a.crt"), converts("b.crt")}, one_of_two_failed + e.first_line);
                         }, where});
    }
    cases.push_back({"two files fail with 4 and 8", [] {
                         return drop_of({fails(4, "a.crt"), fails(8, "b.crt")},
                                        "\nCartridges: 2, done: 0, failed: 2\n a.crt: status 4\n b.crt: status 8\n");
                     }});
    cases.push_back({"two files both done", [] {
                         return drop_of({converts("a.crt", cartridge(1)), converts("b.crt", cartridge(2))}, two_done);
                     }});
    cases.push_back({"five files, every failure but an input error", [] {
                         return drop_of({fails(16, "a.crt"), converts("b.crt"), fails(2, "c.crt"), fails(8, "d.crt"),
                                         fails(4, "e.crt")},
                                        "\nCartridges: 5, done: 1, failed: 4\n a.crt: status 16\n c.crt: status 2\n"
                                        " d.crt: status 8\n e.crt: status 4\n");
                     }});
    cases.push_back({"five files, every failure", [] {
                         return drop_of({fails(1, "a.crt"), fails(2, "b.crt"), fails(4, "c.crt"), fails(8, "d.crt"),
                                         fails(16, "e.crt")},
                                        "\nCartridges: 5, done: 0, failed: 5\n a.crt: status 1\n b.crt: status 2\n"
                                        " c.crt: status 4\n d.crt: status 8\n e.crt: status 16\n");
                     }, platform::posix_only});
    cases.push_back({"five files done", [] {
                         return drop_of({converts("a.crt", cartridge(1)), converts("b.crt", cartridge(3)),
                                         converts("c.crt", cartridge(5)), converts("d.crt", cartridge(7)),
                                         converts("e.crt", cartridge(9))},
                                        five_done);
                     }});
}

void add_pair_cases(cli_cases& cases)
{
    cases.push_back({"a pair alone is one join", [] { return alone(joins("game")); }});
    cases.push_back({"a pair U3 first", [] { return alone(joins("game"), {"game_U3.bin", "game_U4.bin"}); }});
    cases.push_back({"a cartridge and a pair", [] { return drop_of({converts("a.crt"), joins("game")}, two_done); }});
    cases.push_back({"a pair joins in the place of its first", [] {
                         return drop_of({joins("game"), converts("a.crt")}, two_done,
                                        {"game_U4.bin", "a.crt", "game_U3.bin"});
                     }});
    cases.push_back({"two pairs crossed", [] {
                         return drop_of({joins("x", u4_chip, u3_chip), joins("y", u3_chip, u4_chip)}, two_done,
                                        {"x_U3.bin", "y_U4.bin", "x_U4.bin", "y_U3.bin"});
                     }});

    const bytes old = {'o', 'l', 'd'};
    cases.push_back({"a pair whose cartridge exists", [=] { return cli_case{[=](const fs::path& dir) {
                         writes_chips("game", u4_chip, u3_chip)(dir);
                         writes("game.crt", old)(dir);
                     },
                     {"game_U4.bin", "game_U3.bin"}, texts::join_start("game.crt") + texts::output_exists("game.crt"),
                     2, {{"game.crt", old}, {"game_U4.bin", u4_chip}, {"game_U3.bin", u3_chip}}}; }});
    // Neither runs, in any order: the conversion's outputs are the join's
    // inputs, and the join's output is the conversion's input. Every file
    // stays as it was; the join comes in the place of its first chip image.
    const auto conversion = [=] { return refused_conversion("game.crt", "game_U4.bin", cartridge(4)); };
    const auto join = [=] { return refused_join("game", "game.crt"); };
    const std::string both_refused = "\nCartridges: 2, done: 0, failed: 2\n game.crt: status 2\n game.crt: status 2\n";
    cases.push_back({"a cartridge and its own pair", [=] { return drop_of({conversion(), join()}, both_refused); }});
    cases.push_back({"a cartridge between the images of its own pair", [=] {
                         return drop_of({join(), conversion()}, both_refused, {"game_U4.bin", "game.crt", "game_U3.bin"});
                     }});
    cases.push_back({"a pair and its own cartridge", [=] { return drop_of({join(), conversion()}, both_refused); }});

    cases.push_back({"a lone chip image is converted", [] {
                         return drop_of({converts("a.crt"), lone_chip("game_U4.bin")},
                                        one_of_two_failed + " game_U4.bin: status 4\n");
                     }});
    cases.push_back({"two chip images of different names", [] {
                         return drop_of({lone_chip("a_U4.bin"), lone_chip("b_U3.bin")},
                                        "\nCartridges: 2, done: 0, failed: 2\n a_U4.bin: status 4\n b_U3.bin: status 4\n");
                     }});
    // The second conversion would write the first one's outputs.
    cases.push_back({"the same chip image twice", [] {
                         return drop_of({lone_chip("game_U4.bin"), refused_conversion("game_U4.bin", "game_U4_U4.bin")},
                                        "\nCartridges: 2, done: 0, failed: 2\n game_U4.bin: status 4\n"
                                        " game_U4.bin: status 2\n");
                     }});
    // A conversion whose output is another job's input does not run; the
    // chip image is converted (and has no header).
    cases.push_back({"a cartridge and a chip image of its output's name", [] {
                         dropped chip = lone_chip("a_U4.bin");
                         chip.files.insert(chip.files.end(), {{"a_U4.bin", u4_chip}, {"a_U3.bin", std::nullopt}});
                         return drop_of({refused_conversion("a.crt", "a_U4.bin", cartridge(1)), chip},
                                        "\nCartridges: 2, done: 0, failed: 2\n a.crt: status 2\n a_U4.bin: status 4\n");
                     }});
    // On Windows a chip image's ending and a pair's stems match in any case.
    cases.push_back({"a pair in upper case", [] {
                         return cli_case{writes_chips("GAME", u4_chip, u3_chip), {"GAME_U4.BIN", "GAME_U3.BIN"},
                                         texts::join_start("GAME_U4.BIN", "GAME_U3.BIN", "GAME.crt") + texts::joined(3),
                                         0, {{"GAME.crt", crt::joined(u4_chip, u3_chip)}}};
                     }, platform::windows_only});
    // Elsewhere such names are no chip image's: the run is one of the first file.
    cases.push_back({"a pair in upper case off Windows", [] {
                         dropped upper = lone_chip("GAME_U4.BIN");
                         upper.names.push_back("GAME_U3.BIN");
                         upper.setup = [](const fs::path& dir) {
                             writes("GAME_U4.BIN", u4_chip)(dir);
                             writes("GAME_U3.BIN", u3_chip)(dir);
                         };
                         upper.files.push_back({"GAME.crt", std::nullopt});
                         return alone(upper);
                     }, platform::posix_only});
    cases.push_back({"a chip image after its pair", [] {
                         return drop_of({joins("game"), lone_chip("game_U4.bin")},
                                        one_of_two_failed + " game_U4.bin: status 4\n",
                                        {"game_U4.bin", "game_U3.bin", "game_U4.bin"});
                     }});
}

void add_name_cases(cli_cases& cases)
{
    // The second conversion would write the first one's outputs; a listing
    // writes none.
    cases.push_back({"the same file twice", [] {
                         return drop_of({converts("a.crt"), refused_conversion("a.crt", "a_U4.bin")},
                                        one_of_two_failed + " a.crt: status 2\n");
                     }});
    cases.push_back({"the same file twice, listed", [] {
                         return drop_then({lists("a.crt"), lists("a.crt")}, {"-l"}, two_done);
                     }});
    // Off Windows two files that both write x_U4.bin; on Windows one file,
    // named twice; either way the second does not run.
    cases.push_back({"x.crt and x.CRT", [] {
                         return drop_of({converts("x.crt"), refused_conversion("x.CRT", "x_U4.bin", cartridge(2))},
                                        one_of_two_failed + " x.CRT: status 2\n");
                     },
                     platform::posix_only});
    cases.push_back({"x.crt named again as x.CRT", [] {
                         return drop_of({converts("x.crt"), refused_conversion("x.CRT", "x_U4.bin")},
                                        one_of_two_failed + " x.CRT: status 2\n");
                     }});
    // On Windows '/' and '\\' are one: the same file named twice.
    cases.push_back({"one name with either separator", [] {
                         return drop_of({converts("d1/a.crt"), refused_conversion("d1\\a.crt", "d1\\a_U4.bin")},
                                        one_of_two_failed + " d1\\a.crt: status 2\n");
                     },
                     platform::windows_only});
    // An output that is another job's input through a link: that job's file
    // is not touched.
    for (std::string kind : {"symbolic", "hard"}) {
        cases.push_back({"an output a " + kind + " link to another job's input", [=] {
                             dropped linked = refused_conversion("b.crt", "b_U4.bin", cartridge(2));
                             linked.setup = [=](const fs::path& dir) {
                                 writes("b.crt", cartridge(2))(dir);
                                 if (kind == "hard")
                                     fs::create_hard_link(dir / "a.crt", dir / "b_U4.bin");
                                 else
                                     fs::create_symlink("a.crt", dir / "b_U4.bin");
                             };
                             linked.files.insert(linked.files.end(),
                                                 {{"b_U4.bin", cartridge(1)}, {"b_U3.bin", std::nullopt}});
                             cli_case c = drop_of({converts("a.crt"), linked}, one_of_two_failed + " b.crt: status 2\n");
                             c.files.push_back({"a.crt", cartridge(1)});
                             return c;
                         }});
    }
    cases.push_back({"a missing name and a folder among five", [] {
                         return drop_of({converts("a.crt", cartridge(1)), missing("missing.crt"),
                                         converts("b.crt", cartridge(2)), folder("dir.crt"), converts("c.crt", cartridge(3))},
                                        "\nCartridges: 5, done: 3, failed: 2\n missing.crt: status 1\n dir.crt: status 1\n");
                     }});
    cases.push_back({"one name in two folders", [] {
                         return drop_of({converts("d1/a.crt", cartridge(1)), converts("d2/a.crt", cartridge(2))}, two_done);
                     }});
    // Every job starts from erased images.
    cases.push_back({"a full image, then a small one", [] {
                         return drop_of({converts("full.crt", full_cartridge()), converts("small.crt", cartridge(6))},
                                        two_done);
                     }});
    cases.push_back({"a full image, then a short pair", [] {
                         return drop_of({converts("full.crt", full_cartridge()), joins("game", bytes(10, 0x11), bytes(1, 0), 2)},
                                        two_done);
                     }});
    cases.push_back({"upper-case extensions", [] {
                         return drop_of({converts("A.CRT"), converts("b.Crt", cartridge(2))}, two_done);
                     }});
    cases.push_back({"names in folders with blanks and other letters", [] {
                         return drop_of({converts("my carts/big game.crt"), converts("Grüße/игра.crt", cartridge(2)),
                                         joins("my carts/x y")},
                                        three_done);
                     }});
}

// Two spellings of one output, which does not exist yet: the same folder
// (by its identity, not its name's text) and the same last part, on Windows
// in any case. The later job does not run.
void add_same_file_cases(cli_cases& cases)
{
    struct spelling {
        std::string first, second, shared;
        std::string failed_line;  // the summary's line of the second
        platform where;
        bool two_files = false;  // off Windows the names lead to two inputs; the second one's stays
    };
    const std::vector<spelling> spellings = {
        {"x.crt", "./x.CRT", "./x_U4.bin", " ./x.CRT: status 2\n", platform::posix_only, true},
        {"./x.crt", "x.crt", "x_U4.bin", " x.crt: status 2\n", platform::both},
        {"x.crt", "d/../x.crt", "d/../x_U4.bin", " d/../x.crt: status 2\n", platform::both},
        {"d/x.crt", "d//x.crt", "d//x_U4.bin", " d//x.crt: status 2\n", platform::posix_only},
        {"d/x.crt", "link/x.crt", "link/x_U4.bin", " link/x.crt: status 2\n", platform::posix_only},
        {"x.crt", ".\\x.CRT", ".\\x_U4.bin", " .\\x.CRT: status 2\n", platform::windows_only},
        {"X.CRT", "./x.crt", "./x_U4.bin", " ./x.crt: status 2\n", platform::windows_only},
        {"x.crt", "d\\..\\X.crt", "d\\..\\X_U4.bin", " d\\..\\X.crt: status 2\n", platform::windows_only},
    };
    for (const spelling& s : spellings)
        cases.push_back({s.first + " then " + s.second, [=] {
                             dropped second = refused_conversion(s.second, s.shared,
                                                                 s.two_files ? std::optional(cartridge(2)) : std::nullopt);
                             dropped first = converts(s.first);
                             first.setup = [setup = first.setup](const fs::path& dir) {
                                 setup(dir);
                                 fs::create_directories(dir / "d");
                                 fs::create_directory_symlink("d", dir / "link");
                             };
                             return drop_of({first, second}, one_of_two_failed + s.failed_line);
                         }, s.where});
    // A pair and the cartridge it would write, by another spelling, which is
    // not there yet: neither job runs, as when both are spelled alike.
    cases.push_back({"a pair and its cartridge as ./x.crt", [] {
                         return drop_of({refused_join("x", "x.crt"), refused_conversion("./x.crt", "./x_U4.bin")},
                                        "\nCartridges: 2, done: 0, failed: 2\n x.crt: status 2\n ./x.crt: status 2\n");
                     }});
}

// Not every argument an existing file of a cartridge's name, or a switch in
// second place: a run of the first file alone.
void add_single_file_cases(cli_cases& cases)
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
    auto a_and = [=](const std::string& other) {
        std::vector<expected_file> files = converted("a.crt", a);
        for (const expected_file& file : chip_outputs(stem_of(other), left::absent))
            files.push_back(file);
        return files;
    };
    // A name of a cartridge or a chip image need not exist: it is a job of
    // its own, which fails.
    cases.push_back({"second name missing", [=] {
                         return drop_of({converts("a.crt", a), missing("missing.crt")},
                                        one_of_two_failed + " missing.crt: status 1\n");
                     }});
    cases.push_back({"second name not a cartridge's", [=] {
                         return cli_case{with(writes("notes.txt", cartridge(3))), {"a.crt", "notes.txt"}, a_done, 0,
                                         a_and("notes.txt")};
                     }});
    cases.push_back({"second name a chip image in lower case", [=] {
                         return cli_case{with(writes("game_u4.bin", u4_chip)), {"a.crt", "game_u4.bin"}, a_done, 0,
                                         a_and("game_u4.bin")};
                     }, platform::posix_only});
    cases.push_back({"second name a chip image in lower case on Windows", [=] {
                         return drop_of({converts("a.crt", a), lone_chip("game_u4.bin")},
                                        one_of_two_failed + " game_u4.bin: status 4\n");
                     },
                     platform::windows_only});
    cases.push_back({"second name a folder", [=] {
                         return drop_of({converts("a.crt", a), folder("dir.crt")}, one_of_two_failed + " dir.crt: status 1\n");
                     }});
    cases.push_back({"second name a folder of a chip's name", [=] {
                         return drop_of({converts("a.crt", a), folder("game_U3.bin")},
                                        one_of_two_failed + " game_U3.bin: status 1\n");
                     }});
    cases.push_back({"third name missing", [=] {
                         return drop_of({converts("a.crt", a), converts("b.crt", cartridge(2)), missing("missing.crt")},
                                        "\nCartridges: 3, done: 2, failed: 1\n missing.crt: status 1\n");
                     }});
    cases.push_back({"third argument a switch", [=] {
                         return drop_then({converts_with("a.crt", true, false, a),
                                           converts_with("b.crt", true, false, cartridge(2))},
                                          {"-p"}, two_done);
                     }});
    cases.push_back({"first name not a cartridge's", [=] {
                         return cli_case{with(writes("notes.txt", bytes(100, 'x'))), {"notes.txt", "a.crt"},
                                         texts::start("notes.txt") + texts::signature_error(), 4,
                                         {{"notes_U4.bin", std::nullopt}, {"a_U4.bin", std::nullopt}}};
                     }});

    const auto a_padded = [=] {
        std::vector<expected_file> files = converted("a.crt", a, true);
        for (const expected_file& file : chip_outputs("b", left::absent))
            files.push_back(file);
        return files;
    };
    for (std::string pad : {"-p", "/P", "--pad"})
        cases.push_back({"second argument " + pad,
                         [=] { return cli_case{with(nullptr), {"a.crt", pad, "b.crt"}, a_done, 0, a_padded()}; }});
    std::vector<expected_file> nothing = {{"a_U4.bin", std::nullopt}, {"b_U4.bin", std::nullopt}};
    for (std::string list : {"-l", "--list"})
        cases.push_back({"second argument " + list, [=] {
                             return cli_case{with(nullptr), {"a.crt", list, "b.crt"}, "", 0, nothing, {"a.crt", "-l"}};
                         }, platform::both});
    // A name that ends in .crt is one of the names, whatever its first two
    // characters; at the end it is the switch that they spell, as what
    // follows them is not looked at.
    for (std::string name : {"-p.crt", "-l.crt"}) {
        cases.push_back({"second name a file " + name, [=] {
                             return drop_of({converts("a.crt", a), converts(name, cartridge(3)), converts("b.crt", cartridge(2))},
                                            three_done);
                         }});
        cases.push_back({"last name a file " + name, [=] {
                             const bool pads = name == "-p.crt";
                             const bytes b = cartridge(2);
                             std::vector<dropped> jobs = {
                                 pads ? converts_with("a.crt", true, false, a) : lists("a.crt", 1),
                                 pads ? converts_with("b.crt", true, false, b) : lists("b.crt", 2)};
                             jobs.back().setup = [setup = jobs.back().setup, name](const fs::path& dir) {
                                 setup(dir);
                                 writes(name, cartridge(3))(dir);
                             };
                             jobs.back().files.push_back({stem_of(name) + "_U4.bin", std::nullopt});
                             return drop_then(jobs, {name}, two_done);
                         }});
    }
    cases.push_back({"second argument --join", [=] {
                         return cli_case{with(nullptr), {"a.crt", "--join", "b.crt"},
                                         texts::join_start("a.crt") + texts::join_input_error("a_U4.bin"), 1, nothing};
                     }});

    for (std::string help : {"-h", "/?", "--help"})
        cases.push_back({"help " + help + " before files", [=] {
                             return cli_case{with(nullptr), {help, "a.crt", "b.crt"}, texts::help(), 0, nothing};
                         }});
    cases.push_back({"version before files", [=] {
                         return cli_case{with(nullptr), {"--version", "a.crt", "b.crt"},
                                         texts::version(ROMTWINE_EXPECTED_VERSION), 0, nothing};
                     }});
}

// The long switches in second place do what the short ones do; any other
// word that starts with "--" there is ignored.
void add_switch_cases(cli_cases& cases)
{
    const std::string game = "game.crt";
    const bytes image = cartridge(1);
    const std::string done = texts::start(game) + texts::done();
    cases.push_back({"--pad", [=] {
                         return cli_case{writes(game, image), {game, "--pad"}, done, 0, converted(game, image, true)};
                     }});
    cases.push_back({"--list", [=] {
                         return cli_case{writes(game, image), {game, "--list"}, "", 0,
                                         chip_outputs(stem_of(game), left::absent), {game, "-l"}};
                     }, platform::both});
    cases.push_back({"--join", [=] {
                         return cli_case{writes_chips("game", u4_chip, u3_chip), {game, "--join"},
                                         texts::join_start(game) + texts::joined(3), 0,
                                         {{game, crt::joined(u4_chip, u3_chip)}}};
                     }});
    cases.push_back({"ignored --Pad", [=] {
                         return cli_case{writes(game, image), {game, "--Pad"}, done, 0, converted(game, image)};
                     }});
}

// Switches after several names (every spelling and order is read
// in-process, command_line_test.cpp): -l alone lists every name and writes
// nothing; -p, -s, or both in either order, go to every conversion, and a
// pair is joined as without them; any other run of switches is refused.
void add_trailing_switch_cases(cli_cases& cases)
{
    for (std::string list : {"-l", "--list"})
        cases.push_back({"names then " + list, [=] {
                             return drop_then({lists("a.crt", 1), lists("b.crt", 2), lists_full("c.crt")}, {list},
                                              three_done);
                         }});
    cases.push_back({"names then /list",
                     [] { return drop_then({lists("a.crt", 1), lists("b.crt", 2)}, {"/list"}, two_done); },
                     platform::windows_only});
    // Elsewhere /list is a path, and no cartridge's: the run is one of the first file.
    const auto first_alone = [=] {
        dropped job = converts("a.crt", cartridge(1));
        job.setup = [](const fs::path& dir) {
            writes("a.crt", cartridge(1))(dir);
            writes("b.crt", cartridge(2))(dir);
        };
        for (const expected_file& file : chip_outputs("b", left::absent))
            job.files.push_back(file);
        return job;
    };
    cases.push_back({"names then /list off Windows",
                     [=] { return alone(first_alone(), {"a.crt", "b.crt", "/list"}); }, platform::posix_only});
    // -l goes with no other switch, -j with none after several names, and
    // no switch comes twice: nothing is read or written, the outputs that
    // exist are left as they are.
    const bytes old = {'o', 'l', 'd'};
    for (const std::vector<std::string>& apart :
         {std::vector<std::string>{"-p", "-l"}, {"-l", "-s"}, {"-l", "-j"}, {"-j"}, {"-s", "-p", "/S"}}) {
        std::vector<std::string> arguments = {"a.crt", "b.crt"};
        std::string given;
        for (const std::string& word : apart) {
            arguments.push_back(word);
            given += (given.empty() ? "" : " ") + word;
        }
        cases.push_back({"names then " + given + " refused", [=] {
                             return cli_case{[=](const fs::path& dir) {
                                                 writes("a.crt", cartridge(1))(dir);
                                                 writes("b.crt", cartridge(2))(dir);
                                                 writes("a_U4.bin", old)(dir);
                                             },
                                             arguments, texts::switches_apart(given), 1,
                                             {{"a_U4.bin", old}, {"a_U3.bin", std::nullopt}, {"b_U4.bin", std::nullopt}}};
                         }});
    }

    // With -l a pair lists the cartridge that its join would write, in the
    // place of its first image; a lone chip image is listed as any name.
    cases.push_back({"chip images listed", [] {
                         std::vector<dropped> jobs = {lists("a.crt", 1), lists_pair("game")};
                         return drop_then(jobs, {"-l"}, "\nCartridges: 2, done: 2, failed: 0\n");
                     }});
    cases.push_back({"chip images listed, U3 first, a lone one after them", [] {
                         dropped pair = lists_pair("game");
                         std::swap(pair.names[0], pair.names[1]);
                         dropped lone = lone_chip("other_U4.bin");
                         lone.text = texts::list_start("other_U4.bin") + texts::signature_error();
                         return drop_then({pair, lone}, {"-l"},
                                          "\nCartridges: 2, done: 1, failed: 1\n other_U4.bin: status 4\n");
                     }});
    cases.push_back({"chip images listed that a join refuses", [] {
                         bytes blank(100, 0xFF);
                         bytes large(chip_size + 1, 0);
                         std::vector<dropped> jobs = {
                             refused_pair("blank", blank, blank, texts::both_blank(), 8),
                             refused_pair("half", u4_chip, std::nullopt, texts::join_input_error("half_U3.bin"), 1),
                             refused_pair("large", large, u3_chip, texts::chip_too_large("large_U4.bin"), 16)};
                         return drop_then(jobs, {"-l"},
                                          "\nCartridges: 3, done: 0, failed: 3\n blank.crt: status 8\n"
                                          " half.crt: status 1\n large.crt: status 16\n");
                     }});

    for (std::string pad : {"-p", "/P"})
        cases.push_back({"names then " + pad, [=] {
                             return drop_then({converts_with("a.crt", true, false, cartridge(1)), joins("game"),
                                               converts_with("b.crt", true, false, full_cartridge())},
                                              {pad}, three_done);
                         }});
    for (std::string start : {"-s", "--start"})
        cases.push_back({"names then " + start, [=] {
                             return drop_then({starts_up("normal.crt", false), converts_with("ef.crt", false, true),
                                               joins("game")},
                                              {start}, three_done);
                         }});
    for (const std::vector<std::string>& both : {std::vector<std::string>{"-s", "-p"}, {"--pad", "/s"}})
        cases.push_back({"names then " + both[0] + " " + both[1], [=] {
                             return drop_then({converts_with("ef.crt", true, true), joins("game"),
                                               starts_up("normal.crt", true)},
                                              both, three_done);
                         }});
}

cli_cases all_cases()
{
    cli_cases cases;
    add_status_cases(cases);
    add_pair_cases(cases);
    add_name_cases(cases);
    add_same_file_cases(cases);
    add_single_file_cases(cases);
    add_switch_cases(cases);
    add_trailing_switch_cases(cases);
    return cases;
}

const bool registered = register_cli_table("arguments_run", all_cases());

}  // namespace
