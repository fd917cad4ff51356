// The hold at the end of every run: blank lines do not end it, a line with
// a visible character does, with the run's own status; Ctrl+C ends the
// process. On a terminal (a pseudo-terminal here) and through a pipe.

#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "crt_builder.h"
#include "program_runner.h"

namespace {

constexpr int start_timeout_ms = 20000;  // the first wine start is slow
constexpr int still_holding_ms = 500;

// Reads the program's output until the text appears; false on timeout.
bool wait_for_text(running_program& program, const std::string& text, std::string& seen)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(start_timeout_ms);
    while (seen.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        seen += read_available(program.output_fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void type(running_program& program, const std::string& keys)
{
    ASSERT_EQ(write(program.input_fd, keys.data(), keys.size()), ssize_t(keys.size()));
}

struct hold_case {
    std::string name;
    std::vector<std::string> arguments;
    int status;
};

class hold : public testing::TestWithParam<std::tuple<hold_case, bool>> {};

TEST_P(hold, waits_through_blank_lines_and_ends_on_a_visible_character)
{
    const auto& [c, on_terminal] = GetParam();
    if (on_terminal && windows_program())
        GTEST_SKIP() << "the terminal case is for the native program";
    temp_dir dir;
    write_file(dir.path() / "game.crt", crt::image({{0, 0x8000, crt::pattern(512, 1)}}));
    running_program program = start_program(dir.path(), c.arguments, on_terminal);
    std::string seen;
    ASSERT_TRUE(wait_for_text(program, "CTRL+C to quit.", seen)) << seen;

    type(program, "\n");
    type(program, "  \t \n");
    type(program, "\n");
    EXPECT_EQ(wait_for_exit(program, still_holding_ms), -2) << "a blank line ended the hold";

    type(program, " x\n");
    EXPECT_EQ(wait_for_exit(program, start_timeout_ms), c.status);
    stop_program(program);
}

std::string hold_name(const testing::TestParamInfo<std::tuple<hold_case, bool>>& info)
{
    return std::get<0>(info.param).name + (std::get<1>(info.param) ? "_on_a_terminal" : "_through_a_pipe");
}

INSTANTIATE_TEST_SUITE_P(runs, hold,
                         testing::Combine(testing::Values(hold_case{"help", {"-h"}, 0},
                                                          hold_case{"success", {"game.crt"}, 0},
                                                          hold_case{"missing_input", {"none.crt"}, 1}),
                                          testing::Bool()),
                         hold_name);

TEST(hold_on_a_terminal, ctrl_c_ends_the_process)
{
    if (windows_program())
        GTEST_SKIP() << "the terminal case is for the native program";
    temp_dir dir;
    running_program program = start_program(dir.path(), {"-h"}, true);
    std::string seen;
    ASSERT_TRUE(wait_for_text(program, "CTRL+C to quit.", seen)) << seen;
    type(program, "\x03");  // the terminal's interrupt character
    EXPECT_EQ(wait_for_exit(program, start_timeout_ms), -1) << "not ended by the interrupt";
    stop_program(program);
}

}  // namespace
