// The listing as JSON, for the page: it draws the map and the start from
// the model and shows the text unchanged.
#pragma once

#include <string>

#include "listing/listing.h"

std::string listing_json(const cartridge_listing& listing);
