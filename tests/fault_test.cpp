// Outputs that cannot be created or written, and a console that cannot be
// written to. A failed output ends the run with that output's texts and
// status 2 and leaves no chip image or joined file that looks complete; a
// console that is closed or gone never stops the conversion. The native
// program only: these need symlinks, file modes, file size limits and other
// users.

#include <fstream>
#include <functional>
#include <optional>

#include <gtest/gtest.h>
#include <unistd.h>

#include "chip_sizes.h"
#include "console_texts.h"
#include "crt_builder.h"
#include "crt_model.h"
#include "expected_files.h"
#include "program_runner.h"
#include "case_table.h"

namespace {

using crt::bytes;
using crt::packet;

const std::string game = "game.crt";

// Each chip's banks from 0 to the last given, 8 KiB each.
std::vector<packet> banks(unsigned u4_last, unsigned u3_last)
{
    return crt::banks(crt::on::u4, 0, u4_last) + crt::banks(crt::on::u3, 0, u3_last);
}

// A few bytes for each chip: small enough to wait in the stream's buffer
// until the output is closed, so that a file size limit between the two
// (or below both) stops one at its close.
const std::vector<packet> small_packets = {{0, 0x8000, crt::pattern(100, 1)}, {0, 0xA000, crt::pattern(200, 2)}};
const bytes small_u4 = crt::pattern(100, 1);

// U4 is 64 KiB, U3 128 KiB: a limit between the two cuts U3 part way.
const std::vector<packet> uneven_packets = banks(7, 15);
bytes uneven_u4()
{
    return crt::expected_chips(crt::image(uneven_packets)).u4;
}

const std::vector<expected_file> u4_failed = {{"game_U4.bin", std::nullopt}, {"game_U3.bin", bytes{}}};
const std::vector<expected_file> u3_failed_after_small = {{"game_U4.bin", small_u4}, {"game_U3.bin", std::nullopt}};

std::string u4_error() { return texts::start(game) + texts::output_error("game_U4.bin", false); }
std::string u3_error() { return texts::start(game) + texts::output_error("game_U3.bin", true); }
std::string join_error() { return texts::join_start(game) + texts::output_error(game, true); }

// Two full chip images for a join, which writes a little over 1 MiB; built
// once, when a case first needs them.
const crt::chips& full_chips()
{
    static const crt::chips chips = crt::expected_chips(crt::image(banks(chip_banks - 1, chip_banks - 1)));
    return chips;
}

void write_full_chips(const fs::path& dir)
{
    write_file(dir / "game_U4.bin", full_chips().u4);
    write_file(dir / "game_U3.bin", full_chips().u3);
}

std::vector<expected_file> join_failed()
{
    return {{game, std::nullopt}, {"game_U4.bin", full_chips().u4}, {"game_U3.bin", full_chips().u3}};
}

std::function<void(const fs::path&)> input_and_link(const std::vector<packet>& packets, const std::string& link,
                                                    const std::string& target)
{
    return [=](const fs::path& dir) {
        write_file(dir / game, crt::image(packets));
        if (!link.empty())
            fs::create_symlink(target, dir / link);
    };
}

struct fault_case {
    std::function<void(const fs::path&)> setup;
    std::vector<std::string> arguments;
    long long file_size_limit;
    bool read_only_directory;
    std::string output;
    std::vector<expected_file> files;
};

std::vector<table_case<fault_case>> write_faults()
{
    return {
        {"U4 fails at its close", [] {
             return fault_case{input_and_link(small_packets, "", ""), {game}, 50, false, u4_error(), u4_failed};
         }},
        {"U3 fails at its close", [] {
             return fault_case{input_and_link(small_packets, "", ""), {game}, 150, false, u3_error(),
                               u3_failed_after_small};
         }},
        {"U4 cut off part way", [] {
             return fault_case{input_and_link(banks(7, 7), "", ""), {game, "-p"}, 100000, false, u4_error(), u4_failed};
         }},
        {"U3 cut off part way", [] {
             return fault_case{input_and_link(uneven_packets, "", ""), {game}, 100000, false, u3_error(),
                               {{"game_U4.bin", uneven_u4()}, {"game_U3.bin", std::nullopt}}};
         }},
        {"join cut off part way", [] {
             return fault_case{write_full_chips, {game, "-j"}, 100000, false, join_error(), join_failed()};
         }},
    };
}

std::vector<table_case<fault_case>> creation_faults()
{
    auto writable_u4 = [](const fs::path& dir) {
        write_file(dir / game, crt::image(small_packets));
        write_file(dir / "game_U4.bin", bytes(10, 'x'));
        fs::permissions(dir / "game_U4.bin", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::add);
    };
    return {
        {"read-only directory stops U4", [] {
             return fault_case{input_and_link(small_packets, "", ""), {game}, -1, true, u4_error(),
                               chip_outputs("game", left::absent)};
         }},
        {"read-only directory stops U3", [=] {
             return fault_case{writable_u4, {game}, -1, true, u3_error(),
                               {{"game_U4.bin", bytes{}}, {"game_U3.bin", std::nullopt}}};
         }},
        {"U4 leads into a missing directory", [] {
             return fault_case{input_and_link(small_packets, "game_U4.bin", "gone/game_U4.bin"), {game}, -1, false,
                               u4_error(), {{"gone", std::nullopt}, {"game_U3.bin", std::nullopt}}};
         }},
        {"U3 leads into a missing directory", [] {
             return fault_case{input_and_link(small_packets, "game_U3.bin", "gone/game_U3.bin"), {game}, -1, false,
                               u3_error(), {{"gone", std::nullopt}, {"game_U4.bin", std::nullopt}}};
         }},
        {"read-only directory stops a join", [] {
             return fault_case{write_full_chips, {game, "-j"}, -1, true, join_error(), join_failed()};
         }},
    };
}

// True when nothing can be made in the directory by the user the run has.
bool stops_creation(const fs::path& dir, const run_options& options)
{
    if (options.user >= 0)
        return true;  // another user without privileges
    fs::path probe = dir / "probe";
    bool made = std::ofstream(probe).is_open();
    fs::remove(probe);
    return !made;
}

// The directory and everything in it readable by all, the directory no
// longer writable by anyone.
void make_read_only(const fs::path& dir)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                        fs::perm_options::add);
    fs::permissions(dir, fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write));
}

void ends_with_the_outputs_texts_and_status_2_and_leaves_no_partial_image(const fault_case& c)
{
    temp_dir dir;
    c.setup(dir.path());
    run_options options;
    options.file_size_limit = c.file_size_limit;
    if (c.read_only_directory) {
        make_read_only(dir.path());
        if (geteuid() == 0)
            options.user = nobody;  // the mode does not stop root
        if (!stops_creation(dir.path(), options))
            GTEST_SKIP() << "a read-only directory does not stop this user, and no other user can be had";
    }
    program_result result = run_program(dir.path(), c.arguments, "", options);
    if (result.status == status_no_user)
        GTEST_SKIP() << "cannot run the program as user " << nobody << " (needs root with setuid)";
    if (options.user >= 0 && result.status == 126)
        GTEST_SKIP() << "the temporary directory is out of reach of user " << nobody;
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.status, 2) << "-1: killed by a signal";
    expect_files(dir.path(), c.files);
}

const bool writing_registered =
    register_cases<fault_case>("writing/output_fault", "ends_with_the_outputs_texts_and_status_2_and_leaves_no_partial_image",
                               write_faults(), ends_with_the_outputs_texts_and_status_2_and_leaves_no_partial_image);
const bool creation_registered =
    register_cases<fault_case>("creation/output_fault", "ends_with_the_outputs_texts_and_status_2_and_leaves_no_partial_image",
                               creation_faults(), ends_with_the_outputs_texts_and_status_2_and_leaves_no_partial_image);

// A console nobody reads: the run goes on to its end and its own status.
struct console_mode {
    std::string name;
    run_options::console standard_output;
};

const std::vector<console_mode> console_modes = {
    {"output_closed", run_options::console::closed},
    {"reader_gone", run_options::console::reader_gone},
    {"output_on_a_full_device", run_options::console::full_device},
};

const std::vector<packet> eight_banks = banks(7, 7);

struct console_run {
    run_options::console standard_output;
    bytes input;
    int status;
    std::vector<expected_file> files;
};

std::vector<table_case<console_run>> console_runs()
{
    std::vector<table_case<console_run>> cases;
    for (const console_mode& mode : console_modes) {
        cases.push_back({mode.name + "_converts", [mode] {
                             const crt::chips chips = crt::expected_chips(crt::image(eight_banks));
                             return console_run{mode.standard_output, crt::image(eight_banks), 0,
                                                {{"game_U4.bin", chips.u4}, {"game_U3.bin", chips.u3}}};
                         }});
        cases.push_back({mode.name + "_finds_no_packet", [mode] {
                             return console_run{mode.standard_output, crt::header(), 8,
                                                chip_outputs("game", left::empty)};
                         }});
    }
    return cases;
}

void leaves_the_run_and_its_files_as_on_a_console(const console_run& run)
{
    temp_dir dir;
    write_file(dir.path() / game, run.input);
    run_options options;
    options.standard_output = run.standard_output;
    program_result result = run_program(dir.path(), {game}, "", options);
    EXPECT_EQ(result.status, run.status) << "-1: killed by a signal";
    expect_files(dir.path(), run.files);
}

const bool console_registered = register_cases<console_run>("unread/console_fault",
                                                            "leaves_the_run_and_its_files_as_on_a_console",
                                                            console_runs(), leaves_the_run_and_its_files_as_on_a_console);

// A run whose text is what it makes: lost on the way, it ends with status 2
// once its work is done, and it still writes no file.
struct text_run {
    run_options::console standard_output;
    std::vector<std::string> arguments;
};

std::vector<table_case<text_run>> text_runs()
{
    std::vector<table_case<text_run>> cases;
    for (const console_mode& mode : console_modes)
        for (const auto& [name, arguments] : std::vector<std::pair<std::string, std::vector<std::string>>>{
                 {"listing", {game, "-l"}}, {"help", {"--help"}}, {"version", {"--version"}}})
            cases.push_back({mode.name + "_" + name, [run = text_run{mode.standard_output, arguments}] { return run; }});
    return cases;
}

void ends_with_status_2(const text_run& run)
{
    temp_dir dir;
    write_file(dir.path() / game, crt::image(eight_banks));
    run_options options;
    options.standard_output = run.standard_output;
    program_result result = run_program(dir.path(), run.arguments, "", options);
    EXPECT_EQ(result.status, 2) << "-1: killed by a signal";
    expect_files(dir.path(), chip_outputs("game", left::absent));
}

const bool text_registered = register_cases<text_run>("unread/lost_text", "ends_with_status_2", text_runs(),
                                                      ends_with_status_2);

}  // namespace
