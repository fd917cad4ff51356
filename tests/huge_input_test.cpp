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

TEST(huge_input, packets_at_both_ends_of_4_gib_are_placed)
{
    temp_dir dir;
    if (!makes_holes(dir.path()))
        GTEST_SKIP() << no_holes;
    const packets_at_both_ends file(true);
    write_sparse(dir.path() / "huge.crt", file.head, file.tail, file.size);
    ASSERT_TRUE(is_sparse(dir.path() / "huge.crt")) << no_holes;

    program_result result = run_program(dir.path(), {"huge.crt"});

    EXPECT_EQ(result.output, texts::start("huge.crt") + texts::too_large_warning("huge.crt") + texts::done());
    EXPECT_EQ(result.status, 0);
    bytes u3(6 * bank_size, 0xFF);
    std::copy(file.last.begin(), file.last.end(), u3.begin() + 5 * bank_size);
    EXPECT_TRUE(holds_bytes(dir.path() / "huge_U4.bin", file.first));
    EXPECT_TRUE(holds_bytes(dir.path() / "huge_U3.bin", u3));
}

// No length field announces the hole: more than 4 GiB that belong to no
// packet, counted to the byte, stop the walk at the last packet.
TEST(huge_input, an_unannounced_hole_of_4_gib_stops_the_walk)
{
    temp_dir dir;
    if (!makes_holes(dir.path()))
        GTEST_SKIP() << no_holes;
    const packets_at_both_ends file(false);
    write_sparse(dir.path() / "huge.crt", file.head, file.tail, file.size);
    ASSERT_TRUE(is_sparse(dir.path() / "huge.crt")) << no_holes;

    program_result result = run_program(dir.path(), {"huge.crt"});

    const std::uint64_t first_end = file.head.size();
    EXPECT_EQ(result.output, texts::start("huge.crt") + texts::too_large_warning("huge.crt")
                                 + texts::unannounced_failure(std::int64_t(file.last_offset - first_end),
                                                              std::int64_t(file.last_offset)));
    EXPECT_EQ(result.status, 16);
    for (const char* output : {"huge_U4.bin", "huge_U3.bin"})
        EXPECT_TRUE(fs::is_regular_file(dir.path() / output) && fs::file_size(dir.path() / output) == 0) << output;
}

TEST(huge_input, zeros_past_2_gib_without_a_packet_are_counted_to_the_last_byte)
{
    temp_dir dir;
    if (!makes_holes(dir.path()))
        GTEST_SKIP() << no_holes;
    const std::uint64_t size = 64 + 5 * gib / 2;
    write_sparse(dir.path() / "zeros.crt", crt::header(), {}, size);
    ASSERT_TRUE(is_sparse(dir.path() / "zeros.crt")) << no_holes;

    program_result result = run_program(dir.path(), {"zeros.crt"});

    EXPECT_EQ(result.output, texts::start("zeros.crt") + texts::too_large_warning("zeros.crt")
                                 + texts::no_packet(std::int64_t(size)));
    EXPECT_EQ(result.status, 8);
    for (const char* output : {"zeros_U4.bin", "zeros_U3.bin"})
        EXPECT_TRUE(fs::is_regular_file(dir.path() / output) && fs::file_size(dir.path() / output) == 0) << output;
}

}  // namespace
