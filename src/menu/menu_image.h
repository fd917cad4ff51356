// The chip images of a cartridge with a menu, from its plan: the menu's
// code, the directory and the name block in bank 0, each entry's bytes where
// the plan puts them; every other byte $FF. Each image ends after its
// highest byte written, or with padding at the chip's end.
#pragma once

#include <vector>

#include "easyflash/chip_images.h"
#include "menu/menu_input.h"
#include "menu/menu_plan.h"

void compose_menu(chip_images& images, const menu_plan& plan, const std::vector<menu_input>& inputs, bool padded);
