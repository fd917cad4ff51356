// Every real cartridge image of the shared collection, converted and listed
// as a user would: the console texts, the status and both chip images are
// checked against what the file's own header and packets say, and the
// listing ends as the conversion does. An EasyFlash file that converts is
// joined back from its chip images, byte for byte.

#include <algorithm>

#include <gtest/gtest.h>

#include "chip_sizes.h"
#include "console_texts.h"
#include "crt_builder.h"
#include "program_runner.h"
#include "test_names.h"

namespace {

fs::path corpus_dir()
{
    const char* dir = std::getenv("ROMTWINE_CORPUS_DIR");
    return dir ? fs::path(dir) : fs::path();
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

crt::bytes as_bytes(const std::string& text)
{
    return crt::bytes(text.begin(), text.end());
}

struct expected_run {
    std::string output;
    std::string listing;  // the texts of `-l`
    int status = 0;
    crt::chips chips;
};

// The cartridge name as a listing shows it.
std::string shown_name(const crt::bytes& file)
{
    std::string name;
    for (std::size_t at = 32; at < 64 && file[at] != 0; ++at)
        name += file[at] >= 0x20 && file[at] <= 0x7E ? char(file[at]) : '.';
    return name;
}

expected_run expect(const std::string& name, const crt::bytes& file)
{
    expected_run run;
    std::string checks;  // the warnings, which both print
    if (std::int64_t(file.size()) > input_size_limit)
        checks += texts::too_large_warning(name);
    run.output = texts::start(name) + checks;
    run.listing = texts::list_start(name) + checks;
    if (file.size() < 64 || !std::equal(file.begin(), file.begin() + 16, "C64 CARTRIDGE   ")) {
        run.output += texts::signature_error();
        run.listing += texts::signature_error();
        run.status = 4;
        return run;
    }
    unsigned hardware_type = unsigned(file[22]) << 8 | file[23];
    if (hardware_type != crt::easyflash && hardware_type != crt::easyflash + 1) {
        run.output += texts::hardware_warning;
        run.listing += texts::hardware_warning;
    }
    run.listing += texts::cartridge_info(shown_name(file), hardware_type, file[24], file[25]);
    crt::chips chips = crt::expected_chips(file);
    if (chips.trailing > 0) {
        run.output += texts::no_packet(std::int64_t(file.size()));
        run.listing +=
            texts::listing_heading + texts::rows(chips.packets) + texts::no_packet(std::int64_t(file.size()));
        run.status = 8;
        return run;
    }
    run.output += texts::done();
    run.listing += texts::listing(chips) + texts::done();
    run.chips = chips;
    return run;
}

class corpus_file : public testing::TestWithParam<std::string> {};

TEST_P(corpus_file, converts_as_its_packets_say)
{
    if (GetParam().empty())
        GTEST_SKIP() << "no cartridge collection at " << corpus_dir();
    const std::string& name = GetParam();
    std::string contents = read_file(corpus_dir() / name);
    crt::bytes file = as_bytes(contents);
    expected_run expected = expect(name, file);

    temp_dir dir;
    write_file(dir.path() / name, file);
    program_result result = run_program(dir.path(), {name});
    EXPECT_EQ(result.output, console(expected.output));
    EXPECT_EQ(result.status, expected.status);

    std::string stem = name.substr(0, name.size() - 4);
    EXPECT_TRUE(read_file(dir.path() / (stem + "_U4.bin")) == std::string(expected.chips.u4.begin(), expected.chips.u4.end()))
        << "U4 differs";
    EXPECT_TRUE(read_file(dir.path() / (stem + "_U3.bin")) == std::string(expected.chips.u3.begin(), expected.chips.u3.end()))
        << "U3 differs";

    program_result listing = run_program(dir.path(), {name, "-l"});
    EXPECT_EQ(listing.status, expected.status) << "the listing ends otherwise than the conversion";
    EXPECT_EQ(listing.output, console(expected.listing));

    // What the chips give back: the file itself, for an EasyFlash file in
    // the form a join writes.
    unsigned hardware_type = file.size() >= 24 ? unsigned(file[22]) << 8 | file[23] : 0;
    if (expected.status != 0 || hardware_type != crt::easyflash)
        return;
    fs::rename(dir.path() / name, dir.path() / "original.crt");
    program_result join = run_program(dir.path(), {name, "-j"});
    EXPECT_EQ(join.status, 0) << "the join";
    EXPECT_TRUE(read_file(dir.path() / name) == contents) << "the joined file differs from the original";
}

std::string case_name(const testing::TestParamInfo<std::string>& info)
{
    return info.param.empty() ? "collection" : test_name(info.param);
}

INSTANTIATE_TEST_SUITE_P(collection, corpus_file, testing::ValuesIn(corpus_files()), case_name);

}  // namespace
