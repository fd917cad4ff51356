#include "menu/menu_order.h"

#include <algorithm>
#include <numeric>

namespace {

// Names hold PETSCII, whose codes run in the C64's character order.
bool before(const std::string& left, const std::string& right)
{
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                        [](char a, char b) { return (unsigned char)a < (unsigned char)b; });
}

}  // namespace

std::vector<std::size_t> menu_order(const std::vector<std::string>& names)
{
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&names](std::size_t a, std::size_t b) { return before(names[a], names[b]); });
    return order;
}
