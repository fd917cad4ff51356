#include "easyflash/written_map.h"

#include <algorithm>

// Hands each word that holds bytes from start to end - 1 to `take` with the
// mask of those bytes, a 64-bit word at a time; true when any call was.
template <typename each_word>
bool written_map::for_words(std::int64_t start, std::int64_t end, each_word take) const
{
    bool any = false;
    for (std::int64_t at = std::max<std::int64_t>(start, 0); at < std::min<std::int64_t>(end, chip_size);) {
        int bit = int(at % 64);
        int count = int(std::min<std::int64_t>(64 - bit, end - at));
        std::uint64_t mask = (count == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1) << bit;
        any = take(std::size_t(at / 64), mask) || any;
        at += count;
    }
    return any;
}

void written_map::mark(std::int64_t start, std::int64_t end)
{
    for_words(start, end, [this](std::size_t word, std::uint64_t mask) {
        words_[word] |= mask;
        marked_end_ = std::max(marked_end_, word + 1);
        return false;
    });
}

void written_map::reset()
{
    std::fill(words_.begin(), words_.begin() + long(marked_end_), 0);
    marked_end_ = 0;
}

bool written_map::any(std::int64_t start, std::int64_t end) const
{
    return for_words(start, end, [this](std::size_t word, std::uint64_t mask) { return (words_[word] & mask) != 0; });
}

bool written_map::written(std::int64_t offset) const
{
    return offset >= 0 && offset < chip_size && (words_[std::size_t(offset / 64)] >> (offset % 64) & 1) != 0;
}
