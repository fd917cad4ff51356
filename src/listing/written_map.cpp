/*
 * Keeps one bit per chip byte in 64-bit words, so mark can test and set up to 64 bytes in one
 * step.
 */
#include "listing/written_map.h"

#include <algorithm>

bool written_map::mark(std::int64_t start, std::int64_t end)
{
    bool overwrites = false;
    // A 64-bit word at a time.
    for (std::int64_t at = start; at < end;) {
        int bit = int(at % 64);
        int count = int(std::min<std::int64_t>(64 - bit, end - at));
        // A full word is handled apart because shifting by 64 is undefined. Marking 60 to 70 sets
        // bits 60 to 63 of word 0, then bits 0 to 5 of word 1.
        std::uint64_t mask = (count == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1) << bit;
        // The test has to come before the bits are set, or each mark would count as an overwrite.
        overwrites = overwrites || (words_[std::size_t(at / 64)] & mask) != 0;
        words_[std::size_t(at / 64)] |= mask;
        at += count;
    }
    return overwrites;
}

bool written_map::written(std::int64_t offset) const
{
    // Offsets outside the chip count as not written; mark has no such check, so its callers must
    // stay in range.
    return offset >= 0 && offset < chip_size && (words_[std::size_t(offset / 64)] >> (offset % 64) & 1) != 0;
}
