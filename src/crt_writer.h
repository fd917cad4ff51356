// The join (-j): two chip images read back from U4 and U3 become one
// cartridge file again, in the form EasyFlash cartridge files have: the
// header, then for each bank its U4 half and its U3 half, each as an 8 KiB
// packet, leaving out every half that holds nothing but 0xFF.
#pragma once

#include "run_state.h"

// Reads the U4 image, then the U3 image, into the chip images; the rest of
// each stays 0xFF.
void read_chip_images(run_state& run);

// A join of two blank chips would write a cartridge with no packet.
void check_not_blank(run_state& run);

// Writes the cartridge to a file that must not exist yet.
void write_cartridge(run_state& run);
