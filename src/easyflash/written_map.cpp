#include "easyflash/written_map.h"

#include <algorithm>

namespace {

constexpr std::int64_t bank_words = bank_size / 64;

}  // namespace

// Hands each bank that holds bytes from start to end - 1 to `take` with the
// first and one past the last of those bytes; true as soon as a call is.
template <typename each_bank>
bool written_map::for_banks(std::int64_t start, std::int64_t end, each_bank take) const
{
    for (std::int64_t at = std::max<std::int64_t>(start, 0); at < std::min(end, chip_size);) {
        int bank = int(at / bank_size);
        std::int64_t to = std::min({end, chip_size, std::int64_t(bank + 1) * bank_size});
        if (take(bank, at, to))
            return true;
        at = to;
    }
    return false;
}

// Hands each word that holds bytes from start to end - 1 to `take` with the
// mask of those bytes, a 64-bit word at a time; true as soon as a call is.
template <typename each_word>
bool written_map::for_words(std::int64_t start, std::int64_t end, each_word take)
{
    for (std::int64_t at = start; at < end;) {
        int bit = int(at % 64);
        int count = int(std::min<std::int64_t>(64 - bit, end - at));
        std::uint64_t mask = (count == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1) << bit;
        if (take(std::size_t(at / 64), mask))
            return true;
        at += count;
    }
    return false;
}

void written_map::clear_bits(int bank)
{
    auto first = bits_.begin() + bank * bank_words;
    std::fill(first, first + bank_words, 0);
}

void written_map::mark(std::int64_t start, std::int64_t end)
{
    for_banks(start, end, [this](int bank, std::int64_t from, std::int64_t to) {
        bank_marks& marks = banks_[std::size_t(bank)];
        if (marks == bank_marks::whole)
            return false;
        if (to - from == bank_size) {
            if (marks == bank_marks::some)
                clear_bits(bank);
            marks = bank_marks::whole;
            return false;
        }
        if (bits_.empty())
            bits_.resize(std::size_t(chip_size / 64));
        for_words(from, to, [this](std::size_t word, std::uint64_t mask) {
            bits_[word] |= mask;
            return false;
        });
        marks = bank_marks::some;
        return false;
    });
}

void written_map::reset()
{
    for (int bank = 0; bank < bank_count; ++bank)
        if (banks_[std::size_t(bank)] == bank_marks::some)
            clear_bits(bank);
    banks_.fill(bank_marks::none);
}

bool written_map::any(std::int64_t start, std::int64_t end) const
{
    return for_banks(start, end, [this](int bank, std::int64_t from, std::int64_t to) {
        switch (banks_[std::size_t(bank)]) {
        case bank_marks::none: return false;
        case bank_marks::whole: return true;
        case bank_marks::some: break;
        }
        return for_words(from, to, [this](std::size_t word, std::uint64_t mask) { return (bits_[word] & mask) != 0; });
    });
}

bool written_map::written(std::int64_t offset) const
{
    return any(offset, offset + 1);
}
