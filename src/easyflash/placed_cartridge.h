// A cartridge as a placement left it: its header, the record of where its
// packets landed, and the start verdict on the chips. A conversion and a
// listing each make one, owned by the run; the listing describes it.
#pragma once

#include "crt/cartridge_header.h"
#include "easyflash/placement_record.h"
#include "easyflash/start_check.h"

struct placed_cartridge {
    cartridge_header header;
    placement_record record;
    bool complete = false;  // the walk went to the end of the file
    start_verdict start;    // of the chips as placed, once complete
};
