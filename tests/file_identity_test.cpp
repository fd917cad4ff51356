// One file, whatever name leads to it: the identity of an existing file, and
// of a name not there yet by its folder and its last part, so that two jobs
// of a run cannot both write one output under two spellings.

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "program_runner.h"

namespace {

class file_identity_test : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(dir_.path() / "d");
        fs::create_directory_symlink("d", dir_.path() / "link");
        write_file(dir_.path() / "file", {1});
    }

    std::string at(const std::string& name) const { return dir_.path().string() + "/" + name; }

private:
    temp_dir dir_;
};

TEST_F(file_identity_test, a_name_not_there_yet_is_its_folder_and_its_last_part)
{
    EXPECT_TRUE(same_file(at("x_U4.bin"), at("./x_U4.bin")));
    EXPECT_TRUE(same_file(at("x_U4.bin"), at("d/../x_U4.bin")));
    EXPECT_TRUE(same_file(at("x_U4.bin"), at("d//..//x_U4.bin")));
    EXPECT_TRUE(same_file(at("link/x_U4.bin"), at("d/x_U4.bin")));
    EXPECT_FALSE(same_file(at("x_U4.bin"), at("d/x_U4.bin")));
    EXPECT_FALSE(same_file(at("x_U4.bin"), at("x_U3.bin")));
    EXPECT_EQ(same_file(at("x_U4.bin"), at("X_U4.BIN")), case_blind_names);
}

TEST_F(file_identity_test, an_existing_file_is_its_own)
{
    EXPECT_TRUE(same_file(at("file"), at("./d/../file")));
    EXPECT_TRUE(same_file(at("d"), at("link")));
    // A file is never one with a name not there yet, even of its own text
    // but for a missing folder, or a folder that is a file.
    EXPECT_FALSE(same_file(at("file"), at("d/file")));
    EXPECT_FALSE(same_file(at("gone/x_U4.bin"), at("gone/x_U4.bin")));
    EXPECT_FALSE(same_file(at("file/x_U4.bin"), at("file/x_U4.bin")));
}

}  // namespace
