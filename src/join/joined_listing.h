// The cartridge that a join of two chip images would write, placed packet by
// packet as a listing places that file, and nothing written.
#pragma once

#include "core/failure.h"
#include "easyflash/chip_images.h"
#include "easyflash/placed_cartridge.h"

// The join's packets of `chips` placed into `images`, as a plain conversion
// of the joined file places them; their record and start verdict in `placed`.
failure place_joined(const chip_images& chips, chip_images& images, placed_cartridge& placed);
