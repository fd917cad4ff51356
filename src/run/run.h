// One run of the program over its command line, callable from anywhere:
// main, the fuzz targets, the page and the tests. It never ends the process
// and never waits for the user.
#pragma once

#include <string>
#include <vector>

#include "cli/job.h"

struct cartridge_listing;
struct chip_images;
struct job_result;
struct placed_cartridge;

// What an observer may look at once a job ended: a listing's model, or the
// placement and images of a conversion that wrote its images.
struct job_view {
    const cartridge_listing* listing = nullptr;
    const placed_cartridge* converted = nullptr;
    const chip_images* images = nullptr;
};

struct run_result {
    int status = 0;
    bool hold = false;  // a program started by a person waits before it ends
};

// Told of every job as it ends: the page shows each job's result and draws
// a map from a listing's model, or from that of a conversion's images.
class run_observer {
public:
    virtual void job_done(const job& work, const job_result& result, const job_view& view) = 0;

protected:
    ~run_observer() = default;
};

// The program itself comes first in the arguments.
run_result run(const std::vector<std::string>& arguments, run_observer* observer = nullptr);
