// The written map against a plain array of one flag per byte: marks of
// whole banks, of parts of banks, across bank edges and past the chip's
// ends, pieces that go on where the last ended (as the walk hands a
// packet's data over), and marks made after a reset of earlier ones. Every
// byte's flag and many ranges' "any" must agree with the array, and so must
// a copy of the map.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "case_table.h"
#include "easyflash/written_map.h"

namespace {

using span = std::pair<std::int64_t, std::int64_t>;  // bytes from first to one past last

// One row of the table. The marks are made in the order listed, and that order is part of the
// case: the same spans in another order can be a different test.
struct map_case {
    std::string name;
    std::vector<span> marks;
    // When this is empty, reset is not called at all.
    std::vector<span> before_reset;  // marked, then the map reset, before the marks
};

constexpr std::int64_t bank = 0x2000;

// Spans may stick out past either end of the chip, and an empty one such as {9, 9} must change
// nothing. In the three-bank case the pieces are 0x1d00 to 0x2100, 0x2100 to 0x5f80 and 0x5f80 to
// 0x6010, so each starts where the last ended while bank edges fall inside them.
std::vector<map_case> cases()
{
    return {
        {"nothing", {}, {}},
        {"one whole bank", {{bank, 2 * bank}}, {}},
        {"every bank", {{0, chip_size}}, {}},
        {"the first half of a bank", {{bank, bank + 0x1000}}, {}},
        {"one byte in the middle of a word", {{bank + 70, bank + 71}}, {}},
        {"two halves of one bank", {{bank + 0x1000, 2 * bank}, {bank, bank + 0x1000}}, {}},
        {"part of a bank, then all of it", {{bank + 5, bank + 100}, {bank, 2 * bank}}, {}},
        {"all of a bank, then part of it", {{bank, 2 * bank}, {bank + 5, bank + 100}}, {}},
        {"across a bank edge", {{bank - 0x100, bank + 0x100}}, {}},
        {"parts of three banks and one whole", {{bank - 1, 3 * bank + 1}}, {}},
        {"the chip's last byte", {{chip_size - 1, chip_size}}, {}},
        {"past the chip's end", {{chip_size - 0x100, chip_size + 0x2000}}, {}},
        {"before the chip's start", {{-0x100, 0x100}}, {}},
        {"nothing after a reset", {}, {{bank + 3, bank + 9}, {0, bank}}},
        {"a whole bank after a reset of a part of it", {{bank, 2 * bank}}, {{bank + 3, bank + 9}}},
        {"a part after a reset of other parts of the bank", {{bank + 64, bank + 65}},
         {{bank, bank + 64}, {bank + 65, 2 * bank}}},
        {"a bank in two pieces, in order", {{bank, bank + 0x1000}, {bank + 0x1000, 2 * bank}}, {}},
        {"a bank in two pieces, in order, then a byte elsewhere",
         {{bank, bank + 0x1000}, {bank + 0x1000, 2 * bank}, {5 * bank + 7, 5 * bank + 8}}, {}},
        {"pieces in order over three banks, then a byte elsewhere",
         {{bank - 0x300, bank + 0x100}, {bank + 0x100, 3 * bank - 0x80}, {3 * bank - 0x80, 3 * bank + 0x10},
          {0x10, 0x11}},
         {}},
        {"a piece, another after a gap, then one that goes on from the first",
         {{bank, bank + 0x100}, {bank + 0x200, bank + 0x300}, {bank + 0x100, bank + 0x180}, {0, 1}}, {}},
        {"a piece that ends where the next starts, marked backwards",
         {{bank + 0x100, bank + 0x200}, {bank, bank + 0x100}, {0, 1}}, {}},
        {"an empty mark between two pieces in order", {{bank, bank + 0x100}, {9, 9}, {bank + 0x100, 2 * bank}}, {}},
        {"a part after a reset of the whole bank", {{bank + 10, bank + 20}}, {{bank, 2 * bank}}},
        {"a part after a reset of a bank marked in part, then whole", {{bank + 10, bank + 20}, {0, 1}},
         {{bank + 30, bank + 40}, {0, 1}, {bank, 2 * bank}, {0, 1}}},
        {"a part after a reset of a piece not yet entered", {{bank + 10, bank + 20}, {0, 1}},
         {{bank + 30, bank + 40}}},
    };
}

// The flags must be chip_size entries of 0 or 1, since they are summed as well as tested.
void expect_flags(const written_map& map, const std::vector<int>& flags)
{
    // The extra entry lets a range end at chip_size. A range holds a set flag exactly when the
    // count at its end exceeds the count at its start, which saves scanning the array for each
    // range.
    std::vector<std::int64_t> before(flags.size() + 1, 0);  // flags set before each byte
    for (std::size_t at = 0; at < flags.size(); ++at)
        before[at + 1] = before[at] + flags[at];
    // A failed ASSERT leaves only this function, so the caller still goes on to its next check.
    for (std::int64_t at = 0; at < chip_size; ++at)
        ASSERT_EQ(map.written(at), flags[std::size_t(at)] != 0) << "byte " << at;
    EXPECT_FALSE(map.written(-1));
    EXPECT_FALSE(map.written(chip_size));
    // 61 shares no factor with 64, so the starts drift through every offset within 64 bytes.
    for (std::int64_t start = -64; start < chip_size; start += 61) {
        for (std::int64_t length : {1, 63, 64, 65, 0x1000, 0x2000, 0x2345}) {
            // Both ends are clamped as the map is expected to do. From -64, a length of 64 becomes
            // the empty range 0 to 0 and must give false, while 65 covers just byte 0.
            std::int64_t first = std::clamp<std::int64_t>(start, 0, chip_size);
            std::int64_t end = std::clamp<std::int64_t>(start + length, 0, chip_size);
            ASSERT_EQ(map.any(start, start + length), before[std::size_t(end)] > before[std::size_t(first)])
                << "bytes " << start << " to " << start + length;
        }
    }
}

void agrees_with_flags(const map_case& c)
{
    written_map map;
    // These marks are left out of the flags below, so one that outlives the reset shows up as a
    // mismatch.
    for (const span& s : c.before_reset)
        map.mark(s.first, s.second);
    if (!c.before_reset.empty())
        map.reset();
    std::vector<int> flags(std::size_t(chip_size), 0);
    for (const span& s : c.marks) {
        map.mark(s.first, s.second);
        // The map gets the span as given, but the array needs it cut to the chip: {-0x100, 0x100}
        // fills bytes 0 to 0xff. A span must therefore touch the chip, or the fill's start would
        // lie beyond its end.
        std::fill(flags.begin() + std::max<std::int64_t>(s.first, 0),
                  flags.begin() + std::min<std::int64_t>(s.second, chip_size), 1);
    }
    expect_flags(map, flags);
    {
        SCOPED_TRACE("a copy");
        written_map copy(map);
        expect_flags(copy, flags);
    }
    {
        SCOPED_TRACE("a map assigned over one with other marks");
        written_map other;
        // With every byte marked beforehand, anything the assignment fails to replace shows
        // wherever the case leaves a byte unmarked.
        other.mark(0, chip_size);
        other.mark(bank + 1, bank + 2);
        other = map;
        expect_flags(other, flags);
    }
}

// The constant exists for its initializer, which registers the cases during static initialization.
const bool registered = register_named<map_case>("written_map", "agrees_with_flags", cases(), agrees_with_flags);

}  // namespace
