// The model of a cartridge on an EasyFlash: what its header says, one row
// per packet as the walk met it with the warnings in their places, what
// each chip received, a map of the banks written, whether an EasyFlash
// starts the chips and what -s would make of it. It describes a finished
// placement; the text and the page's JSON render it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "crt/cartridge_header.h"
#include "crt/cartridge_kind.h"
#include "easyflash/chip_images.h"
#include "easyflash/placed_cartridge.h"
#include "easyflash/start_check.h"
#include "easyflash/start_up.h"
#include "listing/menu_directory.h"

struct chip_summary {
    int packets = 0;
    std::int64_t length = 0;  // the image ends after its last byte written
    std::string banks;        // per bank: '#' written once, '!' a byte written twice, '.' blank
};

struct cartridge_listing {
    cartridge_header header;
    cartridge_kind kind = cartridge_kind::other;
    std::vector<placement_note> entries;
    // The rest holds once the walk went to the end of the file.
    bool complete = false;
    std::array<chip_summary, 2> chips;  // U4, U3
    start_verdict start;
    start_up_outcome start_up;          // the line on -s
    menu_directory menu;                // of a cartridge with a menu
};

// The line on -s (no line feed), or none.
std::string start_up_offer(const start_up_outcome& outcome);

// The listing of a placement, the images it wrote, and what -s would do.
cartridge_listing describe(const placed_cartridge& placed, const chip_images& images,
                           const start_up_outcome& start_up = {});
