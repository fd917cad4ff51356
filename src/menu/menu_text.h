// The menu's plan as the run prints it: a line per entry, and the closing
// line after the images are written.
#pragma once

#include <string>

#include "menu/menu_plan.h"

// "8K cartridge", ..., "program at $0801".
std::string kind_text(const planned_entry& entry);

void print_menu_table(const menu_plan& plan);

// "Cartridge with a menu: 3 entries in banks 1 to 3, 60 banks free." (no line feed)
std::string menu_closing_line(const menu_plan& plan);
