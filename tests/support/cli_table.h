// The table of runs that the black-box suites share: each case builds its
// input files in a fresh folder, runs the program there as a user would,
// with the arguments given and standard input at its end, and checks the
// exact console bytes (CR LF where the program is the Windows one), the
// exit status and the files left.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crt_builder.h"
#include "expected_files.h"
#include "program_runner.h"

// Makes files of a case in its folder.
using setup_step = std::function<void(const fs::path&)>;

// Where a case runs: some words mean other things on Windows than elsewhere.
enum class platform { both, posix_only, windows_only };

struct cli_case {
    std::string name;
    setup_step setup;                    // none: the folder stays empty
    std::vector<std::string> arguments;
    std::string output;                  // with plain line feeds
    int status = 0;
    std::vector<expected_file> files;
    platform where = platform::both;
    // When set, the output is what the program prints for these arguments
    // in a folder set up the same way.
    std::vector<std::string> same_as = {};
    // A file the run's user cannot read: the native program only, and run
    // as another user when the test runs as root, whom a file's mode does
    // not stop.
    bool unreadable = false;
};

// Writes the file, and the folders it lies in.
setup_step writes(const std::string& name, const crt::bytes& contents);

// Writes the chip images <stem>_U4.bin and <stem>_U3.bin that a join reads;
// nullopt leaves one out.
setup_step writes_chips(const std::string& stem, const std::optional<crt::bytes>& u4,
                        const std::optional<crt::bytes>& u3);

// Runs the case and checks all it names; a case that cannot run here skips.
void run_cli_case(const cli_case& c);

void PrintTo(const cli_case& c, std::ostream* out);

// A case's GoogleTest name: its name and its place in the table.
std::string cli_case_name(const testing::TestParamInfo<cli_case>& info);

// The GoogleTest cases of a table: one for each of its cases, run and
// checked by run_cli_case, named by cli_case_name.
#define CLI_TABLE(suite, cases)                                                    \
    class suite : public testing::TestWithParam<cli_case> {};                      \
    TEST_P(suite, prints_exits_and_leaves_files_as_expected)                       \
    {                                                                              \
        run_cli_case(GetParam());                                                  \
    }                                                                              \
    INSTANTIATE_TEST_SUITE_P(table, suite, testing::ValuesIn(cases), cli_case_name)
