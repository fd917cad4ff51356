// A job's end as JSON, for the page's report of a run.
#pragma once

#include <string>

#include "cli/job.h"
#include "listing/listing.h"
#include "run/run_job.h"

// {"kind", "cartridge", "u4", "u3", "inputs", "outputs", "status", "meaning", "done", "made", "refusal",
// "startUp", "menu", "listing" or "output"}: the meaning of its status in
// the page's words; whether it succeeded and the files it made whole (none
// when it failed); the failure's sentence as the program prints it, without
// the bell and line feeds before it and its "Program will exit"; the start-up
// code's line and mode only for a conversion with -s that succeeded, the
// menu's plan only for a menu that was written; the model of a listing
// job's cartridge as "listing", that of the images a conversion wrote as
// "output".
std::string job_json(const job& work, const job_result& result, const cartridge_listing* listing);
