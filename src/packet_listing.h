// The listing of a cartridge (-l): what its header says, one row per packet
// as the walk meets it, and what each chip would receive. Nothing is written
// to any file.
#pragma once

#include "run_state.h"

// Cartridge name, hardware type, EXROM and GAME lines, then the rows' heading.
void print_cartridge(const run_state& run);

// The row of the packet whose header was just read, marked when it
// overwrites bytes of an earlier packet of its chip.
void list_packet(run_state& run);

// The number of packets of each chip and the length of its image.
void print_chip_totals(const run_state& run);
