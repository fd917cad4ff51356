// Whether an EasyFlash starts the chips: it starts in Ultimax mode at bank
// 0, reads the reset vector at $FFFC-$FFFD (U3 offset $1FFC) and runs from
// ROML ($8000-$9FFF, U4 bank 0) or ROMH ($E000-$FFFF, U3 bank 0).
#pragma once

#include <optional>
#include <string>

#include "easyflash/geometry.h"
#include "easyflash/written_map.h"

struct start_verdict {
    enum class reason { no_vector, outside, blank_byte, starts };
    reason why = reason::no_vector;
    unsigned vector = 0;
    chip runs_in = chip::u3;  // when it starts

    bool starts() const { return why == reason::starts; }
};

// The vector is the little-endian word at U3 $1FFC of the final images,
// when both its bytes are written.
start_verdict check_start(const written_map& u4, const written_map& u3, std::optional<unsigned> vector);

// The line "Start: ..." (no line ending) that says so.
std::string start_line(const start_verdict& verdict);
std::string start_line(const written_map& u4, const written_map& u3, std::optional<unsigned> vector);
