// The listing of the cartridge that a join of two chip images would write,
// built from the images packet by packet as a listing of that file builds
// it, and nothing written.
#pragma once

#include "core/failure.h"
#include "easyflash/chip_images.h"
#include "listing/listing.h"

// The join's packets are placed into `placed`, as a listing places a
// cartridge's.
failure list_joined(const chip_images& chips, chip_images& placed, cartridge_listing& listing);
