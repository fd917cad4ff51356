// Whether an EasyFlash starts the chips: it starts in Ultimax mode at bank
// 0, reads the reset vector at $FFFC-$FFFD (U3 offset $1FFC) and runs from
// ROML ($8000-$9FFF, U4 bank 0) or ROMH ($E000-$FFFF, U3 bank 0).
#pragma once

#include <optional>
#include <string>

#include "listing/written_map.h"

constexpr std::int64_t reset_vector_at = 0x1FFC;  // in U3

// The line "Start: ..." (no line ending) that says so. The vector is the
// little-endian word at U3 $1FFC of the final images, when both its bytes
// are written.
std::string start_line(const written_map& u4, const written_map& u3, std::optional<unsigned> vector);
