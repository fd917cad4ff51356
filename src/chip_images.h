// The two chip images, U4 (packets loading at $80xx) and U3 (all others),
// and the files they are written to.
#pragma once

#include <cstddef>
#include <cstdint>

#include "run_state.h"

// Creates both outputs empty, U4 first; neither may be the input itself.
void create_outputs(run_state& run);

// Sets every byte of both images to 0xFF, the value of erased flash.
void erase_images(run_state& run);

// Stores a span of the current packet's data, starting at its index, at
// bank x packet size + index in the packet's chip.
void place_bytes(run_state& run, std::int64_t index, const unsigned char* data, std::size_t count);

// With -p, both outputs run to the full chip size.
void apply_padding(run_state& run);

// Writes and closes U4, then U3. A failed output is removed and reported.
void write_images(run_state& run);
