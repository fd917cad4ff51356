// The menu's plan as JSON, for the page's report of a run: its title, an entry per file (name,
// kind, type, load address, bank, offset, size), the banks taken and free,
// and the closing line.
#pragma once

#include <string>

#include "menu/menu_plan.h"

std::string menu_json(const menu_plan& plan);
