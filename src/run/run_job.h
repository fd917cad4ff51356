// One job from its banner to its closing text or failure: a conversion, a
// listing, a join or a cartridge with a menu.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/job.h"
#include "core/failure.h"
#include "easyflash/chip_images.h"
#include "easyflash/placed_cartridge.h"
#include "easyflash/start_up.h"
#include "listing/listing.h"
#include "menu/menu_plan.h"

// What the run hands a job: the images, the placement of a conversion's or
// a listing's cartridge, and a listing's model.
struct job_place {
    chip_images& images;
    placed_cartridge& placed;
    cartridge_listing& listing;
};

// A file of a menu that cannot go in, and why.
struct refused_file {
    std::string name;
    failure why;
};

struct job_result {
    int status = 0;
    failure why;                            // what ended it, when it failed
    std::vector<refused_file> refused_files;  // of a menu: each file that cannot go in, before `why`
    std::optional<start_up_plan> start_up;  // of a conversion with -s that succeeded
    std::optional<menu_plan> menu;          // of a cartridge with a menu, once written
};

job_result run_job(const job& work, job_place& place);

// A job that may not run because another job of the run uses its output:
// its banner, names and failure.
job_result refuse_job(const job& work, const std::string& shared_output);

// A run refused by its command line before anything is read: the banner
// and the refusal; returns its status.
int refuse_run(const failure& what);
