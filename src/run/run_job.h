// One job from its banner to its closing text or failure: a conversion, a
// listing, a join or a cartridge with a menu.
#pragma once

#include <optional>
#include <string>

#include "cli/job.h"
#include "easyflash/chip_images.h"
#include "easyflash/start_up.h"
#include "listing/listing.h"
#include "menu/menu_plan.h"

// What the run hands a job: the images, the model of a listing's cartridge
// or of a conversion's images, and the images of a listing's trial of -s.
struct job_place {
    chip_images& images;
    cartridge_listing& listing;
    chip_images& trial_images;
};

struct job_result {
    int status = 0;
    std::optional<start_up_plan> start_up;  // of a conversion with -s that succeeded
    std::optional<menu_plan> menu;          // of a cartridge with a menu, once written
};

job_result run_job(const job& work, job_place& place);

// A job that may not run because another job of the run uses its output:
// its banner, names and failure; returns its status.
int refuse_job(const job& work, const std::string& shared_output);

// A run refused by its command line before anything is read: the banner
// and the refusal; returns its status.
int refuse_run(const failure& what);
