// Placement at the edge of the chip. The packet walk turns away any packet
// that would not fit, so these spans never arrive from a file; the images
// must still never be written past their end.

#include <gtest/gtest.h>

#include <memory>

#include "easyflash/byte_placer.h"
#include "easyflash/chip_images.h"

namespace {

struct edge_case {
    int bank;
    int chip_length;
    std::int64_t index;
    std::size_t count;
    std::int64_t written;  // bytes that land, all before the chip's end
};

class placement_at_the_chip_end : public testing::TestWithParam<edge_case> {};

TEST_P(placement_at_the_chip_end, stops_at_the_last_byte)
{
    const edge_case& c = GetParam();
    auto images = std::make_unique<chip_images>();
    erase(*images);
    packet found;
    found.bank = c.bank;
    found.chip_length = c.chip_length;
    found.load_address = 0x8000;
    std::vector<unsigned char> data(c.count, 0x5A);
    auto record = std::make_unique<placement_record>();
    EXPECT_FALSE(byte_placer(*images, {}, *record).take_data(found, c.index, data.data(), data.size()));

    std::int64_t position = std::int64_t(c.bank) * c.chip_length + c.index;
    std::int64_t expected_length = c.written > 0 ? position + c.written : 0;
    EXPECT_EQ(images->u4_length, expected_length);
    EXPECT_LE(images->u4_length, chip_size);
    EXPECT_EQ(images->u3_length, 0);
    for (std::int64_t i = 0; i < c.written; ++i)
        ASSERT_EQ(images->u4[position + i], 0x5A);
    for (unsigned char byte : images->u3)
        ASSERT_EQ(byte, 0xFF) << "a span ran over from U4 into U3";
}

INSTANTIATE_TEST_SUITE_P(edges, placement_at_the_chip_end,
                         testing::Values(edge_case{63, 8192, 8190, 2, 2},     // ends exactly at the end
                                         edge_case{8, 65535, 0, 100, 8},       // crosses the end
                                         edge_case{64, 8192, 0, 16, 0},        // starts at the end
                                         edge_case{255, 65535, 65534, 1, 0})); // the largest position

}  // namespace
