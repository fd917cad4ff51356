// Which bytes of one chip some packet writes: one bit per byte. The
// conversion's placer and the listing both keep one per chip.
#pragma once

#include <cstdint>
#include <vector>

#include "easyflash/geometry.h"

class written_map {
public:
    // Marks bytes start to end - 1 as written.
    void mark(std::int64_t start, std::int64_t end);
    bool written(std::int64_t offset) const;
    // Some byte from start to end - 1 is written.
    bool any(std::int64_t start, std::int64_t end) const;
    // Nothing written, for the next job: only the words marked are cleared.
    void reset();

private:
    template <typename each_word>
    bool for_words(std::int64_t start, std::int64_t end, each_word take) const;

    std::vector<std::uint64_t> words_ = std::vector<std::uint64_t>(chip_size / 64);
    std::size_t marked_end_ = 0;  // one past the highest word marked
};
