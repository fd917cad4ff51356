/*
 * Erasing fills both images with 0xFF, so padding has only to raise the lengths and touches no
 * bytes.
 */
#include "easyflash/chip_images.h"

#include <cstring>

void erase(chip_images& images)
{
    std::memset(images.u4, 0xFF, sizeof images.u4);
    std::memset(images.u3, 0xFF, sizeof images.u3);
    images.u4_length = 0;
    images.u3_length = 0;
}

void pad(chip_images& images)
{
    images.u4_length = chip_size;
    images.u3_length = chip_size;
}
