// The listing as the console shows it.
#pragma once

#include <string>

#include "listing/listing.h"

// The header's lines and the rows' heading, the rows with their warnings,
// and, when the walk went to the end, the totals, the bank map and the
// start line.
void print_listing(const cartridge_listing& listing);
