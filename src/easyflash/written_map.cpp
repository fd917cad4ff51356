#include "easyflash/written_map.h"

#include <algorithm>

namespace {

constexpr std::int64_t bank_words = bank_size / 64;

// Hands each bank that holds bytes from start to end - 1 (within the chip)
// to `take` with the first and one past the last of those bytes; true as
// soon as a call is.
template <typename each_bank>
bool for_banks(std::int64_t start, std::int64_t end, each_bank take)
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
bool for_words(std::int64_t start, std::int64_t end, each_word take)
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

}  // namespace

written_map::written_map(const written_map& other)
{
    *this = other;
}

written_map& written_map::operator=(const written_map& other)
{
    if (this == &other)
        return *this;
    run_start_ = other.run_start_;
    run_end_ = other.run_end_;
    banks_ = other.banks_;
    if (other.bits_ && !bits_)
        bits_.reset(new std::uint64_t[std::size_t(chip_size / 64)]);
    for (int bank = 0; bank < bank_count; ++bank)
        if (banks_[std::size_t(bank)] == bank_marks::some)
            std::copy_n(other.bits_.get() + bank * bank_words, bank_words, bits_.get() + bank * bank_words);
    return *this;
}

void written_map::mark(std::int64_t start, std::int64_t end)
{
    start = std::max<std::int64_t>(start, 0);
    end = std::min(end, chip_size);
    if (start >= end)
        return;
    if (start == run_end_ && run_start_ < run_end_) {
        run_end_ = end;
        return;
    }
    enter(run_start_, run_end_);
    run_start_ = start;
    run_end_ = end;
}

void written_map::enter(std::int64_t start, std::int64_t end)
{
    for_banks(start, end, [this](int bank, std::int64_t from, std::int64_t to) {
        bank_marks& marks = banks_[std::size_t(bank)];
        if (marks == bank_marks::whole)
            return false;
        if (to - from == bank_size) {
            marks = bank_marks::whole;
            return false;
        }
        if (!bits_)
            bits_.reset(new std::uint64_t[std::size_t(chip_size / 64)]);
        if (marks == bank_marks::none)
            std::fill_n(bits_.get() + bank * bank_words, bank_words, 0);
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
    run_start_ = 0;
    run_end_ = 0;
    banks_.fill(bank_marks::none);
}

bool written_map::any(std::int64_t start, std::int64_t end) const
{
    bool in_run = std::max(start, run_start_) < std::min(end, run_end_);
    return in_run || any_entered(start, end);
}

bool written_map::any_entered(std::int64_t start, std::int64_t end) const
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
