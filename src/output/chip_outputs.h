// The two outputs of a conversion, U4 and U3, and the chip images written
// to them.
#pragma once

#include <string>

#include "core/failure.h"
#include "easyflash/chip_images.h"
#include "output/output_file.h"

struct chip_outputs {
    std::string u4_name;
    std::string u3_name;
    output_file u4;
    output_file u3;
};

// Creates both outputs empty, U4 first, once both are known to be writable
// there: each absent or a regular file, and neither the input itself.
failure create_outputs(chip_outputs& outputs, const std::string& input_name);

// Writes and closes U4, then U3, each in one write. A failed output is removed.
failure write_images(chip_outputs& outputs, const chip_images& images);
