// The two chip images, U4 and U3, in memory.
#pragma once

#include <cstdint>

#include "easyflash/geometry.h"

// 1 MiB: owned by the run in static storage, never on a thread's stack.
struct chip_images {
    unsigned char u4[chip_size];
    unsigned char u3[chip_size];
    std::int64_t u4_length = 0;  // one past the highest byte written
    std::int64_t u3_length = 0;

    unsigned char* image(chip which) { return which == chip::u4 ? u4 : u3; }
    const unsigned char* image(chip which) const { return which == chip::u4 ? u4 : u3; }
    std::int64_t& length(chip which) { return which == chip::u4 ? u4_length : u3_length; }
    std::int64_t length(chip which) const { return which == chip::u4 ? u4_length : u3_length; }
};

// Erased to 0xFF, the value of erased flash, and empty.
void erase(chip_images& images);

// With -p, both outputs run to the full chip size.
void pad(chip_images& images);
