// Every real cartridge image of the shared collection, converted and listed
// as a user would: the console texts (the listing's start line among them),
// the status and both chip images are checked against the test-side model
// of the packet walk, and the listing ends as the conversion does. The chip
// images of a file that converts are joined back: the join gives back a
// file in the join's own form byte for byte, and any other file as a
// cartridge with the same chip bytes.

#include <algorithm>

#include <gtest/gtest.h>

#include "chip_sizes.h"
#include "crt_builder.h"
#include "program_runner.h"
#include "test_names.h"
#include "walk_texts.h"

namespace {

// The folder the build names (ROMTWINE_CORPUS_DIR): the same when the cases
// are listed and when each runs.
fs::path corpus_dir()
{
    return ROMTWINE_CORPUS_DIR;
}

std::vector<std::string> corpus_files()
{
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(corpus_dir(), error))
        if (entry.path().extension() == ".crt")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    if (names.empty())
        names.push_back("");  // one case, which reports the collection missing
    return names;
}

std::string as_text(const crt::bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

crt::bytes padded(crt::bytes chip)
{
    chip.resize(chip_size, 0xFF);
    return chip;
}

class corpus_file : public testing::TestWithParam<std::string> {};

TEST_P(corpus_file, converts_and_lists_as_its_packets_say)
{
    if (GetParam().empty())
        GTEST_SKIP() << "no cartridge collection at " << corpus_dir();
    const std::string& name = GetParam();
    const std::string contents = read_file(corpus_dir() / name);
    const crt::bytes file(contents.begin(), contents.end());
    const crt::chips walk = crt::expected_chips(file);

    temp_dir dir;
    write_file(dir.path() / name, file);
    program_result result = run_program(dir.path(), {name});
    EXPECT_EQ(result.output, console(texts::conversion(name, walk)));
    EXPECT_EQ(result.status, walk.status);

    const std::string stem = name.substr(0, name.size() - 4);
    const fs::path u4 = dir.path() / (stem + "_U4.bin");
    const fs::path u3 = dir.path() / (stem + "_U3.bin");
    if (walk.status == 4) {
        EXPECT_FALSE(fs::exists(u4) || fs::exists(u3)) << "outputs of a file without a header";
    } else {
        const bool converted = walk.status == 0;
        EXPECT_TRUE(read_file(u4) == (converted ? as_text(walk.u4) : "")) << "U4 differs";
        EXPECT_TRUE(read_file(u3) == (converted ? as_text(walk.u3) : "")) << "U3 differs";
    }

    program_result listing = run_program(dir.path(), {name, "-l"});
    EXPECT_EQ(listing.status, walk.status) << "the listing ends otherwise than the conversion";
    EXPECT_EQ(listing.output, console(texts::listing(name, walk)));
    if (walk.status != 0)
        return;

    // Joined back from its chips: the file itself when it is in the join's
    // form, else a cartridge that converts to the same chip bytes.
    const crt::bytes joined = crt::joined(walk.u4, walk.u3);
    fs::rename(dir.path() / name, dir.path() / "original.crt");
    program_result join = run_program(dir.path(), {name, "-j"});
    EXPECT_EQ(join.status, 0) << "the join";
    EXPECT_TRUE(read_file(dir.path() / name) == as_text(joined)) << "the joined file differs from the join's form";
    if (joined == file)
        return;
    EXPECT_EQ(run_program(dir.path(), {name, "-p"}).status, 0) << "the joined file's conversion";
    EXPECT_TRUE(read_file(u4) == as_text(padded(walk.u4))) << "U4 of the joined file differs";
    EXPECT_TRUE(read_file(u3) == as_text(padded(walk.u3))) << "U3 of the joined file differs";
}

std::string case_name(const testing::TestParamInfo<std::string>& info)
{
    return info.param.empty() ? "collection" : test_name(info.param);
}

INSTANTIATE_TEST_SUITE_P(collection, corpus_file, testing::ValuesIn(corpus_files()), case_name);

}  // namespace
