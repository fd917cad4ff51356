// A listing of two chip images (S_U4.bin S_U3.bin -l): the cartridge that
// their join would write, listed as -l lists a cartridge file, and nothing
// written. Chip images that a join refuses are refused here alike.
#pragma once

#include "core/failure.h"
#include "run/run_job.h"

failure list_chips(const job& work, job_place& place);
