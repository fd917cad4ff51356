// Every real cartridge image of the shared collection, converted as a user
// would: the console texts, the status and both chip images are checked
// against what the file's own header and packets say.

#include <algorithm>

#include <gtest/gtest.h>

#include "console_texts.h"
#include "crt_builder.h"
#include "program_runner.h"
#include "test_names.h"

namespace {

constexpr std::int64_t size_limit = 1059998;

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
    int status = 0;
    crt::chips chips;
};

expected_run expect(const std::string& name, const crt::bytes& file)
{
    expected_run run;
    run.output = texts::start(name);
    if (std::int64_t(file.size()) > size_limit)
        run.output += texts::too_large_warning(name);
    if (file.size() < 64 || !std::equal(file.begin(), file.begin() + 16, "C64 CARTRIDGE   ")) {
        run.output += texts::signature_error();
        run.status = 4;
        return run;
    }
    unsigned hardware_type = unsigned(file[22]) << 8 | file[23];
    if (hardware_type != crt::easyflash && hardware_type != crt::easyflash + 1)
        run.output += texts::hardware_warning;
    crt::chips chips = crt::expected_chips(file);
    if (chips.trailing > 0) {
        run.output += texts::no_packet(std::int64_t(file.size()));
        run.status = 8;
        return run;
    }
    run.output += texts::done();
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
}

std::string case_name(const testing::TestParamInfo<std::string>& info)
{
    return info.param.empty() ? "collection" : test_name(info.param);
}

INSTANTIATE_TEST_SUITE_P(collection, corpus_file, testing::ValuesIn(corpus_files()), case_name);

}  // namespace
