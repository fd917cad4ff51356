// The files a run must leave behind: each with its exact contents, or absent.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crt_builder.h"
#include "program_runner.h"

// Success when the file holds exactly these bytes; otherwise how long it is
// and the first offset where it differs.
inline testing::AssertionResult holds_bytes(const fs::path& file, const crt::bytes& expected)
{
    if (!fs::is_regular_file(file))
        return testing::AssertionFailure() << file.filename() << " is missing";
    std::string contents = read_file(file);
    std::size_t common = std::min(contents.size(), expected.size());
    std::size_t at = 0;
    while (at < common && (unsigned char)contents[at] == expected[at])
        ++at;
    if (at == common && contents.size() == expected.size())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << file.filename() << ": " << contents.size() << " bytes where "
                                       << expected.size() << " are expected, first difference at offset " << at;
}

struct expected_file {
    std::string name;                   // relative to the run's directory, UTF-8
    std::optional<crt::bytes> contents; // nullopt: the file must not exist
};

inline void expect_files(const fs::path& directory, const std::vector<expected_file>& files)
{
    for (const expected_file& file : files) {
        fs::path path = directory / fs::u8path(file.name);
        if (!file.contents) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << file.name << " should not exist";
            continue;
        }
        EXPECT_TRUE(holds_bytes(path, *file.contents)) << file.name;
    }
}

// How a run leaves both chip images of a stem ("game": game_U4.bin and
// game_U3.bin): not there at all, or made and left empty.
enum class left { absent, empty };

inline std::vector<expected_file> chip_outputs(const std::string& stem, left how)
{
    const std::optional<crt::bytes> contents = how == left::empty ? std::optional<crt::bytes>(crt::bytes{}) : std::nullopt;
    return {{stem + "_U4.bin", contents}, {stem + "_U3.bin", contents}};
}
