// One job from its banner to its closing text or failure: a conversion, a
// listing or a join.
#pragma once

#include "cli/job.h"

// Everything of the job lives in this call; returns its status.
int run_job(const job& work);
