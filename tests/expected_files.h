// The files a run must leave behind: each with its exact contents, or absent.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crt_builder.h"
#include "program_runner.h"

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
        ASSERT_TRUE(fs::is_regular_file(path)) << file.name << " is missing";
        std::string contents = read_file(path);
        EXPECT_EQ(contents.size(), file.contents->size()) << file.name;
        EXPECT_TRUE(contents == std::string(file.contents->begin(), file.contents->end()))
            << file.name << " differs";
    }
}
