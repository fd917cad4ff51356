// The program run as a user runs it: each case builds its input files in a
// fresh directory, runs the program there with standard input at its end,
// and checks the exact console bytes, the exit status and the files left.

#include <functional>
#include <map>
#include <optional>

#include <gtest/gtest.h>
#include <unistd.h>

#include "console_texts.h"
#include "crt_builder.h"
#include "expected_files.h"
#include "program_runner.h"
#include "test_names.h"

namespace {

using crt::bytes;
using crt::packet;
using crt::operator+;
using crt::operator+=;

constexpr std::size_t kib8 = 8192;
constexpr std::size_t chip_size = 524288;

enum class platform { both, posix_only, windows_only };

struct cli_case {
    std::string name;
    std::function<void(const fs::path&)> setup;
    std::vector<std::string> arguments;
    std::string output;
    int status;
    std::vector<expected_file> files;
    platform where = platform::both;
};

// A chip file: 0xFF up to `length`, with the given data at the given offsets.
bytes chip_file(std::size_t length, const std::map<std::size_t, bytes>& placed = {})
{
    bytes file(length, 0xFF);
    for (const auto& [offset, data] : placed)
        std::copy(data.begin(), data.end(), file.begin() + long(offset));
    return file;
}

bytes data_of(unsigned bank, bool u4, std::size_t size = kib8)
{
    return crt::pattern(size, bank * 2 + (u4 ? 0 : 1));
}

std::vector<packet> banks(unsigned first, unsigned last, bool u4, std::size_t size = kib8)
{
    std::vector<packet> packets;
    for (unsigned bank = first; bank <= last; ++bank)
        packets.push_back({bank, u4 ? 0x8000u : 0xA000u, data_of(bank, u4, size)});
    return packets;
}

std::vector<packet> both_chips(unsigned first, unsigned last)
{
    std::vector<packet> packets = banks(first, last, true);
    for (const packet& p : banks(first, last, false))
        packets.push_back(p);
    return packets;
}

bytes chip_of_banks(unsigned first, unsigned last, bool u4, std::size_t length)
{
    std::map<std::size_t, bytes> placed;
    for (unsigned bank = first; bank <= last; ++bank)
        placed[bank * kib8] = data_of(bank, u4);
    return chip_file(length, placed);
}

std::function<void(const fs::path&)> writes(const std::string& name, const bytes& contents)
{
    return [=](const fs::path& dir) {
        fs::create_directories((dir / name).parent_path());
        write_file(dir / name, contents);
    };
}

std::function<void(const fs::path&)> writes_image(const std::string& name, const std::vector<packet>& packets,
                                                  unsigned hardware_type = crt::easyflash)
{
    return writes(name, crt::image(packets, hardware_type));
}

// Outputs that the run created and left empty.
std::vector<expected_file> empty_outputs(const std::string& stem = "game")
{
    return {{stem + "_U4.bin", bytes{}}, {stem + "_U3.bin", bytes{}}};
}

std::vector<expected_file> no_outputs(const std::string& stem = "game")
{
    return {{stem + "_U4.bin", std::nullopt}, {stem + "_U3.bin", std::nullopt}};
}

const std::vector<packet> eight_banks = both_chips(0, 7);
const bytes u4_eight = chip_of_banks(0, 7, true, 8 * kib8);
const bytes u3_eight = chip_of_banks(0, 7, false, 8 * kib8);
const std::vector<expected_file> eight_bank_files = {{"game_U4.bin", u4_eight}, {"game_U3.bin", u3_eight}};

const std::string game = "game.crt";

void add_help_cases(std::vector<cli_case>& cases)
{
    for (std::string argument : {"-h", "/h", "-?", "/?", "-help", "/?x"})
        cases.push_back({"help " + argument, nullptr, {argument, "-p"}, texts::help(), 0, no_outputs("")});
    cases.push_back({"capital H is an input name", nullptr, {"-H"},
                     texts::start("-H", "_U4.bin", "_U3.bin") + texts::input_error("-H"), 1, no_outputs("")});
}

void add_name_cases(std::vector<cli_case>& cases)
{
    const std::vector<packet> one_bank = {{0, 0x8000, data_of(0, true, 256)}};
    const bytes u4 = data_of(0, true, 256);
    struct naming {
        std::string input, u4, u3;
    };
    std::vector<naming> namings = {
        {"game.rom", "game_U4.bin", "game_U3.bin"},
        {"cart.bin.crt", "cart.bin_U4.bin", "cart.bin_U3.bin"},
        {"game", "_U4.bin", "_U3.bin"},
        {"abc", "_U4.bin", "_U3.bin"},
        {"carts/game.crt", "carts/game_U4.bin", "carts/game_U3.bin"},
        {"my carts/big game.crt", "my carts/big game_U4.bin", "my carts/big game_U3.bin"},
        {"Grüße.crt", "Grüße_U4.bin", "Grüße_U3.bin"},
        {"игра.crt", "игра_U4.bin", "игра_U3.bin"},
    };
    std::string deep;
    for (int level = 10; level < 35; ++level)
        deep += "directory_" + std::to_string(level) + "/";  // past 255 and 260 characters
    namings.push_back({deep + "game.crt", deep + "game_U4.bin", deep + "game_U3.bin"});
    for (const naming& n : namings)
        cases.push_back({"names from " + n.input, writes_image(n.input, one_bank), {n.input},
                         texts::start(n.input, n.u4, n.u3) + texts::done(), 0,
                         {{n.u4, u4}, {n.u3, bytes{}}}});
    cases.push_back({"backslash path", writes_image("carts/game.crt", one_bank), {"carts\\game.crt"},
                     texts::start("carts\\game.crt", "carts\\game_U4.bin", "carts\\game_U3.bin") + texts::done(), 0,
                     {{"carts/game_U4.bin", u4}, {"carts/game_U3.bin", bytes{}}}, platform::windows_only});
    cases.push_back({"no argument reads easy.crt", writes_image("easy.crt", eight_banks), {},
                     texts::start("easy.crt") + texts::done(), 0,
                     {{"easy_U4.bin", u4_eight}, {"easy_U3.bin", u3_eight}}});
    cases.push_back({"no argument and no easy.crt", nullptr, {},
                     texts::start("easy.crt") + texts::input_error("easy.crt"), 1, no_outputs("easy")});
}

void add_padding_cases(std::vector<cli_case>& cases)
{
    const std::vector<expected_file> padded = {{"game_U4.bin", chip_of_banks(0, 7, true, chip_size)},
                                               {"game_U3.bin", chip_of_banks(0, 7, false, chip_size)}};
    for (std::string argument : {"-p", "-P", "/p", "/P", "/pad"})
        cases.push_back({"padding " + argument, writes_image(game, eight_banks), {game, argument},
                         texts::start(game) + texts::done(), 0, padded});
    for (std::string argument : {"p", "-x", "--p"})
        cases.push_back({"no padding " + argument, writes_image(game, eight_banks), {game, argument, "-p"},
                         texts::start(game) + texts::done(), 0, eight_bank_files});
    cases.push_back({"switch first is an input name", writes_image(game, eight_banks), {"-p", game},
                     texts::start("-p", "_U4.bin", "_U3.bin") + texts::input_error("-p"), 1, no_outputs("")});
    cases.push_back({"padding with no packet for a chip", writes_image(game, banks(0, 1, false)), {game, "-p"},
                     texts::start(game) + texts::done(), 0,
                     {{"game_U4.bin", chip_file(chip_size)}, {"game_U3.bin", chip_of_banks(0, 1, false, chip_size)}}});
}

void add_input_cases(std::vector<cli_case>& cases)
{
    cases.push_back({"input is a directory", [](const fs::path& dir) { fs::create_directory(dir / "game.crt"); },
                     {game}, texts::start(game) + texts::input_error(game), 1, no_outputs()});
    cases.push_back({"input missing", nullptr, {game}, texts::start(game) + texts::input_error(game), 1, no_outputs()});

    const std::string signature = "C64 CARTRIDGE   ";
    const bytes full_header = crt::header();
    struct damaged_header {
        std::string name;
        bytes contents;
    };
    std::vector<damaged_header> headers = {
        {"empty", {}},
        {"14 signature characters", bytes(signature.begin(), signature.begin() + 14)},
        {"15 signature characters", bytes(signature.begin(), signature.begin() + 15)},
        {"24-byte header", bytes(full_header.begin(), full_header.begin() + 24)},
        {"63-byte header", bytes(full_header.begin(), full_header.begin() + 63)},
        {"lower-case signature", crt::image(eight_banks)},
    };
    headers.back().contents[0] = 'c';
    for (const damaged_header& h : headers)
        cases.push_back({"signature " + h.name, writes(game, h.contents), {game},
                         texts::start(game) + texts::signature_error(), 4, no_outputs()});

    for (unsigned type : {0u, 1u, 0x2020u, 0x2100u})
        cases.push_back({"hardware type " + std::to_string(type), writes_image(game, eight_banks, type), {game},
                         texts::start(game) + texts::hardware_warning + texts::done(), 0, eight_bank_files});
    cases.push_back({"hardware type 33", writes_image(game, eight_banks, 33), {game},
                     texts::start(game) + texts::done(), 0, eight_bank_files});

    // A gap after the header brings the file to the size wanted.
    auto sized = [&](std::size_t size) {
        bytes file = crt::header();
        file.resize(size - 64 * 2 * (16 + kib8), 0);
        for (const packet& p : both_chips(0, 63))
            file += crt::chip(p);
        return file;
    };
    const std::vector<expected_file> full = {{"game_U4.bin", chip_of_banks(0, 63, true, chip_size)},
                                             {"game_U3.bin", chip_of_banks(0, 63, false, chip_size)}};
    cases.push_back({"full image", writes(game, sized(1050688)), {game}, texts::start(game) + texts::done(), 0, full});
    cases.push_back({"size limit is silent", writes(game, sized(1059998)), {game},
                     texts::start(game) + texts::done(), 0, full});
    cases.push_back({"past the size limit warns", writes(game, sized(1059999)), {game},
                     texts::start(game) + texts::too_large_warning(game) + texts::done(), 0, full});
}

void add_walk_cases(std::vector<cli_case>& cases)
{
    const bytes header = crt::header();
    cases.push_back({"header alone", writes(game, header), {game},
                     texts::start(game) + texts::no_packet(64), 8, empty_outputs()});
    cases.push_back({"CHIP in the cartridge name is no packet", writes(game, crt::header(32, "CHIPCHIPCHIP")), {game},
                     texts::start(game) + texts::no_packet(64), 8, empty_outputs()});
    bytes named = crt::header(32, "CHIP CHIP") ;
    for (const packet& p : eight_banks)
        named += crt::chip(p);
    cases.push_back({"CHIP in the name before packets", writes(game, named), {game},
                     texts::start(game) + texts::done(), 0, eight_bank_files});

    bytes trailing = crt::image(eight_banks) + bytes(12, 0xEE);
    cases.push_back({"trailing bytes", writes(game, trailing), {game},
                     texts::start(game) + texts::no_packet(std::int64_t(trailing.size())), 8, empty_outputs()});
    bytes two_trailing = crt::image(eight_banks) + bytes{'C', 'H'};
    cases.push_back({"two trailing bytes", writes(game, two_trailing), {game},
                     texts::start(game) + texts::no_packet(std::int64_t(two_trailing.size())), 8, empty_outputs()});

    // Junk between packets (and packets whose length field covers it) is passed over.
    bytes gaps = crt::header() + bytes(100, 'X');
    for (packet p : eight_banks) {
        p.total_length = long(16 + p.data.size() + 8);
        gaps += crt::chip(p);
        if (p.bank != 7 || p.load != 0xA000)
            gaps += bytes{'C', 'H', 'I', 'X', 0, 0, 'H', 'I'};
    }
    cases.push_back({"gaps between packets", writes(game, gaps), {game},
                     texts::start(game) + texts::done(), 0, eight_bank_files});

    std::vector<packet> descending = banks(0, 7, false);
    std::reverse(descending.begin(), descending.end());
    for (const packet& p : banks(0, 7, true))
        descending.insert(descending.begin() + 3, p);
    cases.push_back({"packets in any order", writes_image(game, descending), {game},
                     texts::start(game) + texts::done(), 0, eight_bank_files});

    std::vector<packet> overwrite = eight_banks;
    overwrite.push_back({1, 0x8000, data_of(40, true)});
    bytes overwritten = u4_eight;
    std::copy_n(data_of(40, true).begin(), kib8, overwritten.begin() + kib8);
    cases.push_back({"a later packet overwrites", writes_image(game, overwrite), {game},
                     texts::start(game) + texts::done(), 0,
                     {{"game_U4.bin", overwritten}, {"game_U3.bin", u3_eight}}});

    std::vector<packet> zero = {{0, 0x8000, data_of(0, true)}, {5, 0x8000, {}}, {9, 0xA000, {}}};
    cases.push_back({"zero-length packets place nothing", writes_image(game, zero), {game},
                     texts::start(game) + texts::done(), 0,
                     {{"game_U4.bin", data_of(0, true)}, {"game_U3.bin", bytes{}}}});

    std::vector<packet> missing = banks(0, 1, true);
    missing.push_back({3, 0x8000, data_of(3, true)});
    cases.push_back({"a missing bank stays erased", writes_image(game, missing), {game},
                     texts::start(game) + texts::done(), 0,
                     {{"game_U4.bin", chip_file(4 * kib8, {{0, data_of(0, true)}, {kib8, data_of(1, true)},
                                                           {3 * kib8, data_of(3, true)}})},
                      {"game_U3.bin", bytes{}}}});

    std::vector<packet> loads = {{0, 0x8010, data_of(0, true)}, {1, 0xA000, data_of(1, false)},
                                 {2, 0xE000, data_of(2, false)}, {3, 0x9000, data_of(3, false)},
                                 {0x0104, 0x80FF, data_of(4, true)}};
    cases.push_back({"load address and bank low bytes", writes_image(game, loads), {game},
                     texts::start(game) + texts::done(), 0,
                     {{"game_U4.bin", chip_file(5 * kib8, {{0, data_of(0, true)}, {4 * kib8, data_of(4, true)}})},
                      {"game_U3.bin", chip_file(4 * kib8, {{kib8, data_of(1, false)}, {2 * kib8, data_of(2, false)},
                                                           {3 * kib8, data_of(3, false)}})}}});

    const bytes control = {0x0A, 0x0D, 0x1A, 0x00, 0x0D, 0x0A, 0x1A, 0xFF, 0x00};
    cases.push_back({"bytes pass untranslated", writes_image(game, {{0, 0xA000, control}}), {game},
                     texts::start(game) + texts::done(), 0, {{"game_U4.bin", bytes{}}, {"game_U3.bin", control}}});
}

void add_chip_limit_cases(std::vector<cli_case>& cases)
{
    const std::size_t kib16 = 2 * kib8;
    cases.push_back({"16 KiB packet lands whole in U4", writes_image(game, {{1, 0x8000, crt::pattern(kib16, 9)}}), {game},
                     texts::start(game) + texts::done(), 0,
                     {{"game_U4.bin", chip_file(2 * kib16, {{kib16, crt::pattern(kib16, 9)}})}, {"game_U3.bin", bytes{}}}});
    cases.push_back({"last bank ends at the chip's end", writes_image(game, {{63, 0xA000, data_of(63, false)}}), {game},
                     texts::start(game) + texts::done(), 0,
                     {{"game_U4.bin", bytes{}}, {"game_U3.bin", chip_of_banks(63, 63, false, chip_size)}}});
    cases.push_back({"16 KiB at bank 31 fits", writes_image(game, {{31, 0x8000, crt::pattern(kib16, 3)}}), {game},
                     texts::start(game) + texts::done(), 0,
                     {{"game_U4.bin", chip_file(chip_size, {{31 * kib16, crt::pattern(kib16, 3)}})},
                      {"game_U3.bin", bytes{}}}});
    cases.push_back({"7 x 65535 fits", writes_image(game, {{7, 0xE000, crt::pattern(65535, 4)}}), {game},
                     texts::start(game) + texts::done(), 0,
                     {{"game_U4.bin", bytes{}}, {"game_U3.bin", chip_file(8 * 65535, {{7 * 65535, crt::pattern(65535, 4)}})}}});
    struct too_large {
        unsigned bank;
        std::size_t size;
    };
    for (too_large t : {too_large{64, kib8}, too_large{32, kib16}, too_large{255, 65535}, too_large{8, 65535}}) {
        std::vector<packet> packets = banks(0, 1, true);
        packets.push_back({t.bank, 0xA000, crt::pattern(t.size, 1)});
        std::int64_t offset = 64 + 2 * (16 + kib8);
        cases.push_back({"too large bank " + std::to_string(t.bank) + " size " + std::to_string(t.size),
                         writes_image(game, packets), {game},
                         texts::start(game) + texts::does_not_fit(offset, int(t.bank), int(t.size)), 16, empty_outputs()});
    }
    bytes huge_header = crt::header() + crt::chip({255, 0x8000, {}});
    huge_header[64 + 14] = 0xFF;
    huge_header[64 + 15] = 0xFF;
    cases.push_back({"too large and cut short", writes(game, huge_header), {game},
                     texts::start(game) + texts::does_not_fit(64, 255, 65535), 16, empty_outputs()});
}

void add_cut_short_cases(std::vector<cli_case>& cases)
{
    const bytes whole = crt::image(eight_banks);
    const std::int64_t second = 64 + 16 + kib8;
    struct cut {
        std::string name;
        std::size_t size;
        std::int64_t offset;
    };
    for (cut c : {cut{"CHIP alone", 68, 64}, cut{"in the first packet header", 64 + 15, 64},
                  cut{"in the first packet's data", 64 + 16 + 100, 64}, cut{"before the last data byte", whole.size() - 1,
                  std::int64_t(whole.size() - 16 - kib8)}, cut{"in the second packet header", second + 9, second}})
        cases.push_back({"cut short " + c.name, writes(game, bytes(whole.begin(), whole.begin() + long(c.size))), {game},
                         texts::start(game) + texts::cut_short(c.offset), 16, empty_outputs()});
}

void add_output_cases(std::vector<cli_case>& cases)
{
    auto with_directory = [](const std::string& name) {
        return [=](const fs::path& dir) {
            write_file(dir / "game.crt", crt::image(eight_banks));
            fs::create_directory(dir / name);
        };
    };
    cases.push_back({"U4 output is a directory", with_directory("game_U4.bin"), {game},
                     texts::start(game) + texts::output_error("game_U4.bin", false), 2,
                     {{"game_U3.bin", std::nullopt}}});
    cases.push_back({"U3 output is a directory", with_directory("game_U3.bin"), {game},
                     texts::start(game) + texts::output_error("game_U3.bin", true), 2,
                     {{"game_U4.bin", bytes{}}}});

    auto with_full_disk = [](const std::string& name) {
        return [=](const fs::path& dir) {
            write_file(dir / "game.crt", crt::image(eight_banks));
            fs::create_symlink("/dev/full", dir / name);
        };
    };
    cases.push_back({"U4 write fails", with_full_disk("game_U4.bin"), {game},
                     texts::start(game) + texts::output_error("game_U4.bin", false), 2,
                     {{"game_U4.bin", std::nullopt}, {"game_U3.bin", bytes{}}}, platform::posix_only});
    cases.push_back({"U3 write fails", with_full_disk("game_U3.bin"), {game},
                     texts::start(game) + texts::output_error("game_U3.bin", true), 2,
                     {{"game_U4.bin", u4_eight}, {"game_U3.bin", std::nullopt}}, platform::posix_only});
    cases.push_back({"nothing to write to a full disk", [](const fs::path& dir) {
                         write_file(dir / "game.crt", crt::image(banks(0, 7, true)));
                         fs::create_symlink("/dev/full", dir / "game_U3.bin");
                     },
                     {game}, texts::start(game) + texts::done(), 0, {{"game_U4.bin", u4_eight}}, platform::posix_only});
}

std::vector<cli_case> all_cases()
{
    std::vector<cli_case> cases;
    add_help_cases(cases);
    add_name_cases(cases);
    add_padding_cases(cases);
    add_input_cases(cases);
    add_walk_cases(cases);
    add_chip_limit_cases(cases);
    add_cut_short_cases(cases);
    add_output_cases(cases);
    return cases;
}

void PrintTo(const cli_case& c, std::ostream* out)
{
    *out << c.name;
}

class command_line_run : public testing::TestWithParam<cli_case> {};

TEST_P(command_line_run, prints_exits_and_leaves_files_as_expected)
{
    const cli_case& c = GetParam();
    if ((c.where == platform::windows_only && !windows_program())
        || (c.where == platform::posix_only && windows_program()))
        GTEST_SKIP() << "not a case for this platform";
    temp_dir dir;
    if (c.setup)
        c.setup(dir.path());
    program_result result = run_program(dir.path(), c.arguments);
    EXPECT_EQ(result.output, console(c.output));
    EXPECT_EQ(result.status, c.status);
    expect_files(dir.path(), c.files);
}

std::string case_name(const testing::TestParamInfo<cli_case>& info)
{
    return test_name(info.param.name) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(table, command_line_run, testing::ValuesIn(all_cases()), case_name);

}  // namespace
