// The job of a cartridge with a menu: every file read and checked, the plan
// made and printed, then the two images written.
#pragma once

#include <optional>
#include <vector>

#include "cli/job.h"
#include "core/failure.h"
#include "easyflash/chip_images.h"
#include "menu/menu_plan.h"
#include "run/run_job.h"

// The plan, once the images are written.
failure make_menu(const job& work, chip_images& images, std::optional<menu_plan>& made, std::vector<refused_file>& refused);
