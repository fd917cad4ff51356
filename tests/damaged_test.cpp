// Damaged cartridge images, a few thousand of them, made from a fixed seed:
// every cut of a small image, flipped bytes, stray "CHIP"s, and packet
// fields at their extremes. Each runs through the program, which must end
// with one of its own statuses, leave no output that looks complete after a
// failure, and never write past a chip; its exact status, console texts and
// chip images are those that the test-side model of the packet walk gives.
// Each is also listed: the listing makes no file, ends with the conversion's
// status, and prints what the model gives (rows, warnings, totals, bank map
// and start line). Last, chip image pairs from the same seed are joined, and
// the joined file converted with -p gives both back, padded.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "chip_sizes.h"
#include "crt_builder.h"
#include "expected_files.h"
#include "program_runner.h"
#include "walk_texts.h"

namespace {

using crt::bytes;
using crt::packet;

constexpr std::uint32_t fixed_seed = 0x726f6d74;  // each case seeds its own generator from this

// The statuses a run over these inputs may end with. The input always opens
// and the outputs can always be made here, so 1 and 2 are faults as well;
// a sanitizer report also ends the process with 1.
enum : int { converted = 0, no_signature = 4, no_packet = 8, bad_packet = 16 };

bool is_possible_status(int status)
{
    return status == converted || status == no_signature || status == no_packet || status == bad_packet;
}

// ---- One run and its checks ----

std::string hex_dump(const bytes& file, std::size_t shown = 320)
{
    std::ostringstream out;
    char line[24];  // room for any offset
    for (std::size_t at = 0; at < std::min(shown, file.size()); ++at) {
        if (at % 16 == 0) {
            std::snprintf(line, sizeof line, "%05zx:", at);
            out << (at ? "\n" : "") << line;
        }
        std::snprintf(line, sizeof line, " %02x", file[at]);
        out << line;
    }
    if (file.size() > shown)
        out << "\n... " << file.size() << " bytes in all";
    return out.str();
}

// The chip image as written, run to `length` with 0xFF.
void expect_chip_file(const fs::path& file, bytes expected, std::size_t length)
{
    expected.resize(length, 0xFF);
    EXPECT_TRUE(holds_bytes(file, expected));
}

void expect_outputs_after(int status, const fs::path& u4, const fs::path& u3, bool pad, const crt::chips& expected)
{
    for (const fs::path& output : {u4, u3}) {
        if (status == no_signature) {  // the header is checked before any output is made
            EXPECT_FALSE(fs::exists(output)) << output.filename();
        } else if (!fs::exists(output)) {
            ADD_FAILURE() << output.filename() << " is missing";
        } else if (status != converted) {
            EXPECT_EQ(fs::file_size(output), 0u) << output.filename() << " must be left empty";
        }
    }
    if (status == converted) {
        expect_chip_file(u4, expected.u4, pad ? chip_size : expected.u4.size());
        expect_chip_file(u3, expected.u3, pad ? chip_size : expected.u3.size());
    }
}

// The runs of one kind of damage, all in one directory, each under its own
// names: <kind>_<index>.crt gives <kind>_<index>_U4.bin and _U3.bin.
class damaged_runs {
public:
    explicit damaged_runs(std::string kind) : kind_(std::move(kind)) {}

    static std::mt19937 generator(std::size_t index) { return std::mt19937(seed(index)); }

    void check(std::size_t index, const bytes& input, const std::string& damage, bool pad)
    {
        std::string stem = kind_ + "_" + std::to_string(index);
        SCOPED_TRACE(stem + " (generator seed " + std::to_string(seed(index)) + ", " + damage
                     + (pad ? ", with -p" : "") + "):\n" + hex_dump(input));
        fs::path input_file = dir_.path() / (stem + ".crt");
        fs::path u4 = dir_.path() / (stem + "_U4.bin");
        fs::path u3 = dir_.path() / (stem + "_U3.bin");
        write_file(input_file, input);
        program_result listing = run_program(dir_.path(), {input_file.filename().string(), "-l"});
        expect_files(dir_.path(), {{u4.filename().string(), std::nullopt}, {u3.filename().string(), std::nullopt}});
        std::vector<std::string> arguments = {input_file.filename().string()};
        if (pad)
            arguments.push_back("-p");
        program_result conversion = run_program(dir_.path(), arguments);

        const crt::chips expected = crt::expected_chips(input);
        if (conversion.status == -1)
            ADD_FAILURE() << "killed by a signal";
        else if (!is_possible_status(conversion.status))
            ADD_FAILURE() << "ended with status " << conversion.status
                          << (conversion.status == 1 ? " (a sanitizer report ends so)" : "");
        else if (conversion.status != expected.status)
            ADD_FAILURE() << "ended with status " << conversion.status << " where the packets give "
                          << expected.status;
        else
            expect_outputs_after(conversion.status, u4, u3, pad, expected);
        EXPECT_EQ(conversion.output, console(texts::conversion(input_file.filename().string(), expected)));
        EXPECT_EQ(listing.status, conversion.status) << "the listing ends otherwise than the conversion";
        EXPECT_EQ(listing.output, console(texts::listing(input_file.filename().string(), expected)));

        if (::testing::Test::HasFailure()) {
            fs::path kept = fs::current_path() / ("damaged_failure_" + stem + ".crt");
            write_file(kept, input);
            std::cout << "The input is kept for a rerun by hand as " << kept << "\n";
        }
        for (const fs::path& file : {input_file, u4, u3})
            fs::remove(file);
    }

private:
    static std::uint32_t seed(std::size_t index) { return fixed_seed + std::uint32_t(index); }

    std::string kind_;
    temp_dir dir_;
};

// A number from 0 to n - 1.
std::size_t below(std::mt19937& random, std::size_t n)
{
    return random() % n;
}

template <typename T, std::size_t N>
T pick(std::mt19937& random, const T (&choices)[N])
{
    return choices[below(random, N)];
}

bool pad_this_run(std::mt19937& random)
{
    return below(random, 3) == 0;
}

// A header and five small packets on both chips, with a gap, a packet of no
// data and a later bank placed first: a few hundred bytes, so that every cut
// of it costs little.
bytes small_image()
{
    return crt::image({
        {1, 0x8000, crt::pattern(40, 1)},
        {0, 0xA000, crt::pattern(33, 2)},
        {3, 0x8000, crt::pattern(40, 3)},
        {5, 0xE000, {}},
        {0, 0x8000, crt::pattern(27, 4)},
    });
}

// ---- The damage ----

TEST(damaged_images, every_cut_of_a_small_image)
{
    damaged_runs runs("cut");
    const bytes image = small_image();
    for (std::size_t length = 0; length <= image.size() && !HasFailure(); ++length) {
        std::mt19937 random = damaged_runs::generator(length);
        bytes cut(image.begin(), image.begin() + long(length));
        runs.check(length, cut, "its first " + std::to_string(length) + " bytes", pad_this_run(random));
    }
}

TEST(damaged_images, flipped_bytes)
{
    damaged_runs runs("flip");
    const bytes image = small_image();
    for (std::size_t index = 0; index < 1000 && !HasFailure(); ++index) {
        std::mt19937 random = damaged_runs::generator(index);
        bytes damaged = image;
        std::string damage = "bytes set:";
        for (std::size_t flips = 1 + below(random, 4); flips > 0; --flips) {
            std::size_t at = below(random, damaged.size());
            damaged[at] = (unsigned char)below(random, 256);
            damage += " " + std::to_string(at) + "=" + std::to_string(damaged[at]);
        }
        runs.check(index, damaged, damage, pad_this_run(random));
    }
}

TEST(damaged_images, inserted_chip_signatures)
{
    damaged_runs runs("insert");
    const bytes image = small_image();
    const bytes tag = {'C', 'H', 'I', 'P'};
    for (std::size_t index = 0; index < 600 && !HasFailure(); ++index) {
        std::mt19937 random = damaged_runs::generator(index);
        bytes damaged = image;
        std::string damage = "\"CHIP\" inserted at:";
        for (std::size_t inserts = 1 + below(random, 3); inserts > 0; --inserts) {
            std::size_t at = below(random, damaged.size() + 1);
            damaged.insert(damaged.begin() + long(at), tag.begin(), tag.end());
            damage += " " + std::to_string(at);
        }
        runs.check(index, damaged, damage, pad_this_run(random));
    }
}

// One to three packets whose fields come from the values at and around the
// limits: banks whose low byte wraps, sizes that end exactly at the chip's
// end or just past it, load addresses outside $80xx/$A0xx/$E0xx, total
// lengths that disagree with the data, and a header length other than 64;
// now and then the file ends early.
TEST(damaged_images, fields_at_their_extremes)
{
    const unsigned banks[] = {0, 1, 7, 8, 31, 32, 63, 64, 255, 256, 65535};
    const unsigned sizes[] = {0, 1, 8192, 16384, 65535};
    const unsigned load_highs[] = {0x00, 0x7F, 0x80, 0x81, 0x9F, 0xA0, 0xE0, 0xFF};
    const long totals[] = {-1, -1, 0, 15, 17, 0xFFFFFFFF};  // -1: 16 + data size
    const unsigned chip_types[] = {0, 1, 2, 0xFFFF};
    const std::uint32_t header_lengths[] = {64, 64, 64, 0, 65, 0xFFFFFFFF};

    damaged_runs runs("extreme");
    for (std::size_t index = 0; index < 800 && !HasFailure(); ++index) {
        std::mt19937 random = damaged_runs::generator(index);
        std::vector<packet> packets;
        std::ostringstream damage;
        for (std::size_t count = 1 + below(random, 3); count > 0; --count) {
            packet p;
            p.bank = pick(random, banks);
            p.load = pick(random, load_highs) << 8 | unsigned(below(random, 256));
            p.data = crt::pattern(pick(random, sizes), unsigned(below(random, 256)));
            p.total_length = pick(random, totals);
            p.chip_type = pick(random, chip_types);
            packets.push_back(p);
            damage << "packet bank " << p.bank << " load $" << std::hex << p.load << std::dec << " size "
                   << p.data.size() << " total " << p.total_length << " type " << p.chip_type << "; ";
        }
        bytes image = crt::image(packets);
        std::uint32_t header_length = pick(random, header_lengths);
        crt::put_big_endian(image, 16, 4, header_length);
        damage << "header length " << header_length;
        if (below(random, 5) == 0) {
            std::size_t cut = 1 + below(random, 16 + packets.back().data.size());
            image.resize(image.size() - cut);
            damage << "; last " << cut << " bytes cut off";
        }
        runs.check(index, image, damage.str(), pad_this_run(random));
    }
}

// ---- Joined chip images ----

// A chip image as a programmer may read one back: up to a whole chip, with
// written stretches among erased ones, and now and then nothing but 0xFF.
bytes read_back_chip(std::mt19937& random)
{
    const std::size_t lengths[] = {0, 1, bank_size - 1, bank_size, bank_size + 1, chip_size - 1, chip_size};
    std::size_t length = below(random, 2) ? pick(random, lengths) : below(random, chip_size + 1);
    bytes image(length, 0xFF);
    for (std::size_t stretches = below(random, 5); stretches > 0 && length > 0; --stretches) {
        std::size_t at = below(random, length);
        std::size_t size = std::min(length - at, 1 + below(random, 3 * bank_size));
        bytes data = crt::pattern(size, unsigned(below(random, 256)));
        std::copy(data.begin(), data.end(), image.begin() + long(at));
    }
    return image;
}

bool blank(const bytes& image)
{
    return std::all_of(image.begin(), image.end(), [](unsigned char b) { return b == 0xFF; });
}

TEST(joined_chip_images, convert_back_to_the_padded_inputs)
{
    temp_dir dir;
    const fs::path joined = dir.path() / "joined.crt";
    const fs::path u4 = dir.path() / "joined_U4.bin";
    const fs::path u3 = dir.path() / "joined_U3.bin";
    for (std::size_t index = 0; index < 60 && !HasFailure(); ++index) {
        std::mt19937 random = damaged_runs::generator(index);
        const bytes u4_image = read_back_chip(random);
        const bytes u3_image = read_back_chip(random);
        SCOPED_TRACE("pair " + std::to_string(index) + ": U4 of " + std::to_string(u4_image.size()) + " bytes, U3 of "
                     + std::to_string(u3_image.size()));
        write_file(u4, u4_image);
        write_file(u3, u3_image);
        int status = run_program(dir.path(), {"joined.crt", "-j"}).status;
        fs::remove(u4);
        fs::remove(u3);
        if (blank(u4_image) && blank(u3_image)) {
            EXPECT_EQ(status, no_packet) << "both images are blank";
            EXPECT_FALSE(fs::exists(joined));
            continue;
        }
        ASSERT_EQ(status, converted) << "the join";
        expect_files(dir.path(), {{"joined.crt", crt::joined(u4_image, u3_image)}});
        EXPECT_EQ(run_program(dir.path(), {"joined.crt", "-p"}).status, converted) << "the conversion";
        expect_chip_file(u4, u4_image, chip_size);
        expect_chip_file(u3, u3_image, chip_size);
        for (const fs::path& file : {joined, u4, u3})
            fs::remove(file);
    }
}

}  // namespace
