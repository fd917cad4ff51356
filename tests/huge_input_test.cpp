// Inputs of several GiB: sizes and offsets past 2 and 4 GiB are measured,
// warned about and walked like any other. The files are sparse, mostly a
// hole of zeros, so they take almost no disk; the program still reads every
// byte, which takes a few seconds.

#include <cstdint>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "chip_sizes.h"
#include "console_texts.h"
#include "crt_builder.h"
#include "expected_files.h"
#include "program_runner.h"

namespace {

using crt::bytes;
using crt::operator+;

constexpr std::uint64_t gib = std::uint64_t(1) << 30;

// A file of `size` bytes: `head` at its start, `tail` at its very end, and
// a hole of zeros between them.
void write_sparse(const fs::path& file, const bytes& head, const bytes& tail, std::uint64_t size)
{
    write_file(file, head);
    fs::resize_file(file, size);
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(std::streamoff(size - tail.size()));
    out.write(reinterpret_cast<const char*>(tail.data()), std::streamsize(tail.size()));
}

// True when the file takes far less disk than its size.
bool is_sparse(const fs::path& file)
{
    struct stat info;
    return stat(file.c_str(), &info) == 0 && std::uint64_t(info.st_blocks) * 512 < std::uint64_t(info.st_size) / 2;
}

// A small trial first, so that a file system without holes never gets GiB.
bool makes_holes(const fs::path& dir)
{
    fs::path trial = dir / "trial";
    write_sparse(trial, {}, {}, 64 << 20);
    bool sparse = is_sparse(trial);
    fs::remove(trial);
    return sparse;
}

const char* const no_holes = "the temporary directory's file system has no holes; a huge input would take real disk";

// Each case in a folder of its own, skipped where files cannot have holes.
class huge_input : public testing::Test {
protected:
    void SetUp() override
    {
        if (!makes_holes(dir_.path()))
            GTEST_SKIP() << no_holes;
    }

    // Writes the sparse file and runs the program on it; false where the
    // file took real disk after all.
    bool run_on(const std::string& name, const bytes& head, const bytes& tail, std::uint64_t size)
    {
        write_sparse(dir_.path() / name, head, tail, size);
        if (!is_sparse(dir_.path() / name))
            return false;
        result_ = run_program(dir_.path(), {name});
        return true;
    }

    temp_dir dir_;
    program_result result_;
};

// A packet at the start whose length field announces the hole after it, and
// one whose "C" lies past 4 GiB.
struct packets_at_both_ends {
    bytes first = crt::pattern(bank_size, 1);
    bytes last = crt::pattern(bank_size, 2);
    bytes head = crt::header() + crt::chip({0, 0x8000, first});
    bytes tail = crt::chip({5, 0xA000, last});
    std::uint64_t size = 4 * gib + 16 + tail.size();
    std::uint64_t last_offset = size - tail.size();

    explicit packets_at_both_ends(bool hole_announced)
    {
        if (hole_announced)
            crt::put_big_endian(head, 64 + 4, 4, std::uint32_t(last_offset - 64));
    }
};

TEST_F(huge_input, packets_at_both_ends_of_4_gib_are_placed)
{
    const packets_at_both_ends file(true);
    ASSERT_TRUE(run_on("huge.crt", file.head, file.tail, file.size)) << no_holes;

    EXPECT_EQ(result_.output, texts::start("huge.crt") + texts::too_large_warning("huge.crt") + texts::done());
    EXPECT_EQ(result_.status, 0);
    bytes u3(6 * bank_size, 0xFF);
    std::copy(file.last.begin(), file.last.end(), u3.begin() + 5 * bank_size);
    EXPECT_TRUE(holds_bytes(dir_.path() / "huge_U4.bin", file.first));
    EXPECT_TRUE(holds_bytes(dir_.path() / "huge_U3.bin", u3));
}

// No length field announces the hole: more than 4 GiB that belong to no
// packet, counted to the byte, stop the walk at the last packet.
TEST_F(huge_input, an_unannounced_hole_of_4_gib_stops_the_walk)
{
    const packets_at_both_ends file(false);
    ASSERT_TRUE(run_on("huge.crt", file.head, file.tail, file.size)) << no_holes;

    const std::uint64_t first_end = file.head.size();
    EXPECT_EQ(result_.output, texts::start("huge.crt") + texts::too_large_warning("huge.crt")
                                 + texts::unannounced_failure(std::int64_t(file.last_offset - first_end),
                                                              std::int64_t(file.last_offset)));
    EXPECT_EQ(result_.status, 16);
    expect_files(dir_.path(), chip_outputs("huge", left::empty));
}

TEST_F(huge_input, zeros_past_2_gib_without_a_packet_are_counted_to_the_last_byte)
{
    const std::uint64_t size = 64 + 5 * gib / 2;
    ASSERT_TRUE(run_on("zeros.crt", crt::header(), {}, size)) << no_holes;

    EXPECT_EQ(result_.output, texts::start("zeros.crt") + texts::too_large_warning("zeros.crt")
                                 + texts::no_packet(std::int64_t(size)));
    EXPECT_EQ(result_.status, 8);
    expect_files(dir_.path(), chip_outputs("zeros", left::empty));
}

}  // namespace
