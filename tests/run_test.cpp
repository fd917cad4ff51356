// The run function called several times in one process, as the fuzz targets
// and the page call it: no run may see anything of an earlier one, whether
// that one succeeded or failed.

#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

#include "captured_output.h"
#include "chip_sizes.h"
#include "console_texts.h"
#include "crt_builder.h"
#include "crt_model.h"
#include "expected_files.h"
#include "program_runner.h"
#include "run/run.h"

namespace {

using crt::bytes;
using crt::packet;

// A console that takes nothing while it is lost, and keeps the text after.
class console_that_comes_back : public std::streambuf {
public:
    bool lost = true;
    std::string text;

protected:
    int_type overflow(int_type c) override
    {
        if (lost)
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            text += traits_type::to_char_type(c);
        return traits_type::not_eof(c);
    }
};

struct run_output {
    int status;
    std::string text;
};

run_output run_with(const std::vector<std::string>& arguments)
{
    std::vector<std::string> line = {"romtwine"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    captured_output output;
    int status = run(line).status;
    return {status, output.text()};
}

std::string in(const temp_dir& dir, const std::string& name)
{
    return (dir.path() / name).string();
}

TEST(runs_in_one_process, a_listing_twice_prints_the_same_text)
{
    temp_dir dir;
    // Each chip's bank 0 written twice with the same bytes: the second
    // packet is marked as overwriting.
    std::vector<packet> packets = crt::banks();
    packets.push_back({0, 0x8000, crt::bank_data(0, true, 100)});
    packets.push_back({0, 0xA000, crt::bank_data(0, false, 100)});
    write_file(dir.path() / "game.crt", crt::image(packets));

    run_output first = run_with({in(dir, "game.crt"), "-l"});
    run_output second = run_with({in(dir, "game.crt"), "-l"});
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(second.status, 0);
    EXPECT_NE(first.text.find("overwrites"), std::string::npos) << first.text;
    EXPECT_EQ(second.text, first.text);
}

TEST(runs_in_one_process, a_conversion_after_others_has_only_its_own_bytes)
{
    temp_dir dir;
    const bytes full = crt::image(crt::banks());
    bytes cut = full;
    cut.resize(full.size() / 2);  // half the banks placed, then cut short
    const bytes small = crt::image({{1, 0x8000, crt::pattern(300, 9)}, {0, 0xE000, crt::pattern(20, 10)}});
    write_file(dir.path() / "full.crt", full);
    write_file(dir.path() / "cut.crt", cut);
    write_file(dir.path() / "small.crt", small);

    EXPECT_EQ(run_with({in(dir, "full.crt"), "-p"}).status, 0);
    EXPECT_EQ(run_with({in(dir, "cut.crt")}).status, 16);
    run_output last = run_with({in(dir, "small.crt")});
    EXPECT_EQ(last.status, 0);
    EXPECT_EQ(last.text, texts::start(in(dir, "small.crt")) + texts::done());
    const crt::chips chips = crt::expected_chips(small);
    expect_files(dir.path(), {{"small_U4.bin", chips.u4}, {"small_U3.bin", chips.u3},
                              {"cut_U4.bin", bytes{}}, {"cut_U3.bin", bytes{}}});
}

TEST(runs_in_one_process, a_join_after_a_conversion_has_only_its_own_banks)
{
    temp_dir dir;
    write_file(dir.path() / "full.crt", crt::image(crt::banks()));
    const bytes u4 = crt::pattern(10, 1);
    const bytes u3 = {};
    write_file(dir.path() / "game_U4.bin", u4);
    write_file(dir.path() / "game_U3.bin", u3);

    EXPECT_EQ(run_with({in(dir, "full.crt")}).status, 0);
    EXPECT_EQ(run_with({in(dir, "game.crt"), "-j"}).status, 0);
    expect_files(dir.path(), {{"game.crt", crt::joined(u4, u3)}});
}

// A console lost during one run (a page whose output failed, say) does not
// make the next run's texts fail.
TEST(runs_in_one_process, a_lost_console_is_forgotten_by_the_next_run)
{
    // One console for both runs: a new stream buffer would clear the state.
    console_that_comes_back console;
    captured_output output(&console);
    EXPECT_EQ(run({"romtwine", "-h"}).status, 2) << "help that nobody got";
    console.lost = false;
    EXPECT_EQ(run({"romtwine", "-h"}).status, 0);
    EXPECT_EQ(console.text, texts::help());
}

}  // namespace
