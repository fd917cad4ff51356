// Reading the cartridge image: opening and measuring it, the header check
// and the walk over its CHIP packets, front to back through one block.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "run_state.h"

// Opens a regular file for reading raw bytes and measures it, leaving it
// open at its end: its size, or -1 when it is no such file or cannot be opened.
std::int64_t open_and_measure(std::filebuf& file, const std::string& name);

// Opens and measures the input, warns when it is unusually large, and opens
// it again for the walk.
void open_input(run_state& run);

// Reads the 64-byte header: the signature must match; a hardware type other
// than EasyFlash only warns.
void check_header(run_state& run);

// Finds each "CHIP" packet after the header and hands its data to the chip
// images, until the end of the input.
void walk_packets(run_state& run);
