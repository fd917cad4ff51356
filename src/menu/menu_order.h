// The menu's order of its entries: by their names as the menu shows them,
// in the C64's character order (the blank, signs and digits before @, A-Z,
// [, £, ], ↑ and ←), a name before the longer ones that begin with it, and
// entries of one name in the order given. The same files in any order give
// the same menu.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The indexes of the names in the menu's order.
std::vector<std::size_t> menu_order(const std::vector<std::string>& names);
