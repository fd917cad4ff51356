// The table of runs that the black-box suites share: each case builds its
// input files in a fresh folder, runs the program there as a user would,
// with the arguments given and standard input at its end, and checks the
// exact console bytes (CR LF where the program is the Windows one), the
// exit status and the files left.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_table.h"
#include "crt_builder.h"
#include "expected_files.h"
#include "program_runner.h"

// Makes files of a case in its folder.
using setup_step = std::function<void(const fs::path&)>;

struct cli_case {
    setup_step setup;                    // none: the folder stays empty
    std::vector<std::string> arguments;
    std::string output;                  // with plain line feeds
    int status = 0;
    std::vector<expected_file> files;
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

// A table of runs: each case's name, its factory and its platform.
using cli_cases = std::vector<table_case<cli_case>>;

// Runs the case and checks all it names; a case that cannot run here skips.
void run_cli_case(const cli_case& c);

// The GoogleTest cases of a table, table/<suite>.prints_exits_and_leaves_files_as_expected/<name>_<place>,
// each run and checked by run_cli_case.
bool register_cli_table(const std::string& suite, cli_cases cases);
