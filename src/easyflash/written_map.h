// Which bytes of one chip some packet writes. The conversion's placer and
// the listing both keep one per chip. A bank is marked as a whole when a
// mark covers it; only a bank marked in part keeps one bit per byte, so a
// cartridge of whole banks clears and touches none of them.
#pragma once

#include <array>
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
    // Nothing written, for the next job: only the banks marked in part have
    // their bits cleared.
    void reset();

private:
    enum class bank_marks : unsigned char { none, some, whole };

    template <typename each_bank>
    bool for_banks(std::int64_t start, std::int64_t end, each_bank take) const;
    template <typename each_word>
    static bool for_words(std::int64_t start, std::int64_t end, each_word take);
    void clear_bits(int bank);

    std::array<bank_marks, bank_count> banks_{};
    std::vector<std::uint64_t> bits_;  // of the banks marked in part; none until one is
};
