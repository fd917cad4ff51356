// Which bytes of one chip some packet writes. The conversion's placer and
// the listing both keep one per chip. The walk hands a packet's data over
// in pieces, each where the last ended: such pieces grow one run, and only
// a run that the next mark does not continue is entered by bank. A bank
// that a run covers is one flag; only a bank marked in part keeps a bit per
// byte, so a cartridge of whole banks neither clears nor touches any bits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "easyflash/geometry.h"

class written_map {
public:
    written_map() = default;
    written_map(const written_map& other);
    written_map& operator=(const written_map& other);

    // Marks bytes start to end - 1 as written.
    void mark(std::int64_t start, std::int64_t end);
    bool written(std::int64_t offset) const;
    // Some byte from start to end - 1 is written.
    bool any(std::int64_t start, std::int64_t end) const;
    // Nothing written, for the next job.
    void reset();

private:
    enum class bank_marks : unsigned char { none, some, whole };

    // The run into the banks: whole ones flagged, others bit by bit.
    void enter(std::int64_t start, std::int64_t end);
    bool any_entered(std::int64_t start, std::int64_t end) const;

    std::int64_t run_start_ = 0;  // the last run, not yet entered
    std::int64_t run_end_ = 0;
    std::array<bank_marks, bank_count> banks_{};
    // A bank's bits hold only while it is marked in part: cleared when it
    // becomes so, never before, and made on the first such bank.
    std::unique_ptr<std::uint64_t[]> bits_;
};
