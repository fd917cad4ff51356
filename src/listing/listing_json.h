// The listing and a job's end as JSON, for the page: it draws the map and
// the start from the model and shows the text unchanged.
#pragma once

#include <string>

#include "cli/job.h"
#include "listing/listing.h"
#include "run/run_job.h"

std::string listing_json(const cartridge_listing& listing);

// {"kind", "cartridge", "u4", "u3", "inputs", "outputs", "status", "startUp", "listing"}:
// the start-up code's line and mode only for a conversion with -s that
// succeeded, the listing only for a listing job.
std::string job_json(const job& work, const job_result& result, const cartridge_listing* listing);
