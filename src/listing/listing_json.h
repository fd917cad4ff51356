// The listing and a job's end as JSON, for the page: it draws the map and
// the start from the model and shows the text unchanged.
#pragma once

#include <string>

#include "cli/job.h"
#include "listing/listing.h"

std::string listing_json(const cartridge_listing& listing);

// {"kind", "cartridge", "u4", "u3", "inputs", "outputs", "status", "listing"}:
// the listing only for a listing job.
std::string job_json(const job& work, int status, const cartridge_listing* listing);
