// The hold at the end of every run waits only for a person who can both see
// its prompt and answer it. On a terminal (a pseudo-terminal here), in its
// foreground, with standard output on that terminal too, blank lines do not
// end it, a line with a visible character does, and so does Ctrl+C, each
// with the run's own status. Anywhere else (standard output to a file or a
// pipe, standard input from a pipe or a script's loop, a background job)
// the run ends right after its last text, with its status, and leaves every
// byte of standard input to whoever reads next. Several files at once hold
// once, after the summary. Under wine the pseudo-terminal is the Windows
// program's console, which places its texts with escape sequences.

#include <cctype>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "case_table.h"
#include "console_texts.h"
#include "crt_builder.h"
#include "crt_model.h"
#include "expected_files.h"
#include "program_runner.h"

namespace {

constexpr int start_timeout_ms = 20000;  // the first wine start is slow
constexpr int still_holding_ms = 500;

// The characters of a text as a terminal shows them, without blanks, line
// ends and the escape sequences with which wine's console places them.
std::string visible(const std::string& text)
{
    std::string shown;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\x1b' && at + 1 < text.size() && text[at + 1] == '[') {
            at += 2;
            while (at < text.size() && !std::isalpha((unsigned char)text[at]))
                ++at;
        } else if (!std::isspace((unsigned char)text[at])) {
            shown += text[at];
        }
    }
    return shown;
}

// Reads the program's output until the text appears; false on timeout.
bool wait_for_text(running_program& program, const std::string& text, std::string& seen)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(start_timeout_ms);
    while (visible(seen).find(visible(text)) == std::string::npos) {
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

const crt::bytes game_image = crt::image({{0, 0x8000, crt::pattern(512, 1)}});

// game.crt converts; bad.crt has no cartridge header.
void write_game(const fs::path& dir)
{
    write_file(dir / "game.crt", game_image);
    write_file(dir / "bad.crt", crt::bytes(100, 'x'));
}

struct hold_case {
    std::string name;
    std::vector<std::string> arguments;
    int status;
    std::string last_text = "CTRL+C to quit.";  // what the run shows last, before it holds
};

// Every kind of run ends in the hold.
const std::vector<hold_case> hold_cases = {
    {"help", {"-h"}, 0},
    {"success", {"game.crt"}, 0},
    {"missing_input", {"none.crt"}, 1},
    {"listing", {"game.crt", "-l"}, 0},
    {"join_without_chip_images", {"game.crt", "-j"}, 1},
    {"bad_signature", {"bad.crt"}, 4},
    {"two_files", {"game.crt", "bad.crt"}, 4, " bad.crt: status 4"},
};

// The run that shows each other way the hold can go: one that fails, so
// that its own status is seen to come through.
const hold_case failing = hold_cases[5];

// The run started in a fresh folder with game.crt and bad.crt.
class hold_run {
public:
    explicit hold_run(const hold_case& c) : case_(c) { write_game(dir_.path()); }

    running_program start(bool on_terminal, const run_options& options = {}) const
    {
        return start_program(dir_.path(), case_.arguments, on_terminal, options);
    }

    const fs::path& dir() const { return dir_.path(); }

private:
    const hold_case& case_;
    temp_dir dir_;
};

// On a terminal, blank lines do not end the hold; a line with a visible
// character does, with the run's status.
void waits_through_blank_lines_and_ends_on_a_visible_character(const hold_case& c)
{
    const hold_run run(c);
    running_program program = run.start(true);
    std::string seen;
    ASSERT_TRUE(wait_for_text(program, c.last_text, seen)) << seen;

    type(program, "\r");  // the Enter key
    type(program, "  \t \r");
    type(program, "\r");
    EXPECT_EQ(wait_for_exit(program, still_holding_ms), -2) << "a blank line ended the hold";

    type(program, " x\r");
    EXPECT_EQ(wait_for_exit(program, start_timeout_ms), c.status);
    stop_program(program);
}

const bool registered = register_named<hold_case>("runs/on_a_terminal",
                                                  "waits_through_blank_lines_and_ends_on_a_visible_character",
                                                  hold_cases, waits_through_blank_lines_and_ends_on_a_visible_character);

// `romtwine game.crt && next`: Ctrl+C in the hold is the user's way out, not
// a failure of the run.
TEST(on_a_terminal, ctrl_c_ends_the_hold_with_the_runs_status)
{
    const hold_run run(failing);
    running_program program = run.start(true);
    std::string seen;
    ASSERT_TRUE(wait_for_text(program, failing.last_text, seen)) << seen;
    // Past its last text and holding: the key comes in the hold, not before.
    EXPECT_EQ(wait_for_exit(program, still_holding_ms), -2) << "did not hold";
    type(program, "\x03");  // the terminal's interrupt character
    EXPECT_EQ(wait_for_exit(program, start_timeout_ms), failing.status)
        << "-1: killed by the interrupt, -2: still holding";
    stop_program(program);
}

// `romtwine --version` answers a script as well as a person.
TEST(on_a_terminal, the_version_ends_without_waiting)
{
    temp_dir dir;
    running_program program = start_program(dir.path(), {"--version"}, true);
    EXPECT_EQ(wait_for_exit(program, start_timeout_ms), 0) << "-2: still waiting";
    stop_program(program);
}

// `romtwine game.crt > log` and `romtwine game.crt -l | grep U4` typed at a
// terminal: the prompt went where nobody sees it.
void expect_no_wait_with_output(run_options::console standard_output)
{
    const hold_run run(failing);
    run_options options;
    options.standard_output = standard_output;
    running_program program = run.start(true, options);
    EXPECT_EQ(wait_for_exit(program, start_timeout_ms), failing.status) << "-2: still waiting";
    std::string output = standard_output == run_options::console::file ? read_file(run.dir() / output_file_name)
                                                                        : read_available(program.output_fd);
    EXPECT_NE(output.find(failing.last_text), std::string::npos) << output;
    stop_program(program);
}

TEST(output_elsewhere, to_a_file_ends_with_its_status_without_waiting)
{
    expect_no_wait_with_output(run_options::console::file);
}

TEST(output_elsewhere, to_a_pipe_ends_with_its_status_without_waiting)
{
    expect_no_wait_with_output(run_options::console::own_pipe);
}

// `romtwine game.crt &` in an interactive shell. Windows has no background
// jobs, and wine itself is stopped there by the terminal when it sets up
// its console: a case for the native program.
TEST(posix_in_the_background, ends_with_its_status_instead_of_being_stopped)
{
    if (windows_program())
        GTEST_SKIP() << "a background job is a case for the native program";
    run_options background;
    background.in_background = true;
    const hold_run run(failing);
    running_program program = run.start(true, background);
    int status = wait_for_exit(program, start_timeout_ms);
    EXPECT_NE(status, status_stopped) << "stopped by the terminal for reading it";
    EXPECT_EQ(status, failing.status);
    stop_program(program);
}

// Standard input a pipe that nobody writes to and nobody closes.
TEST(through_an_open_pipe, ends_with_its_status_without_waiting)
{
    const hold_run run(failing);
    running_program program = run.start(false);
    EXPECT_EQ(wait_for_exit(program, start_timeout_ms), failing.status) << "-2: still waiting";
    stop_program(program);
}

// `printf ... | (romtwine game.crt; cat)`: the next reader gets every byte.
TEST(in_a_pipe, leaves_every_byte_of_its_input_to_the_next_reader)
{
    const hold_run run(failing);
    run_options script;
    script.shell_script = "\"$@\"; echo \"status $?\"; cat";
    const std::string input = "\n \t\n\nx\nrest of the data\n";
    program_result result = run_program(run.dir(), failing.arguments, input, script);
    const std::string after = "status " + std::to_string(failing.status) + "\n" + input;
    ASSERT_GE(result.output.size(), after.size()) << result.output;
    EXPECT_EQ(result.output.substr(result.output.size() - after.size()), after);
    EXPECT_EQ(result.status, 0);
}

// `ls *.crt | while read f; do romtwine "$f"; done`: each run leaves the
// names meant for the next one, so every file is converted.
TEST(in_a_script, a_while_read_loop_converts_every_name)
{
    temp_dir dir;
    const std::vector<std::string> stems = {"first", "second", "third"};
    std::string names, expected;
    for (const std::string& stem : stems) {
        write_file(dir.path() / (stem + ".crt"), game_image);
        names += stem + ".crt\n";
        expected += console(texts::start(stem + ".crt") + texts::done()) + "status 0\n";
    }
    run_options script;
    script.shell_script = "while read f; do \"$@\" \"$f\"; echo \"status $?\"; done";
    program_result result = run_program(dir.path(), {}, names, script);
    EXPECT_EQ(result.output, expected);
    EXPECT_EQ(result.status, 0);
    const crt::chips chips = crt::expected_chips(game_image);
    for (const std::string& stem : stems)
        expect_files(dir.path(), {{stem + "_U4.bin", chips.u4}, {stem + "_U3.bin", chips.u3}});
}

}  // namespace
