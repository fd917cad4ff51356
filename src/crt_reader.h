// Reading the cartridge image: opening and measuring it, the header check
// and the walk over its CHIP packets, front to back through one block.
#pragma once

#include "run_state.h"

// Opens and measures the input, warns when it is unusually large, and opens
// it again for the walk.
void open_input(run_state& run);

// Reads the 64-byte header: the signature must match; a hardware type other
// than EasyFlash only warns.
void check_header(run_state& run);

// Finds each "CHIP" packet after the header and hands its data to the chip
// images, until the end of the input.
void walk_packets(run_state& run);
