// Which bytes of one chip some packet writes: one bit per byte.
#pragma once

#include <cstdint>
#include <vector>

#include "easyflash/geometry.h"

class written_map {
public:
    // Marks bytes start to end - 1 as written; true when any of them already was.
    bool mark(std::int64_t start, std::int64_t end);
    bool written(std::int64_t offset) const;

private:
    std::vector<std::uint64_t> words_ = std::vector<std::uint64_t>(chip_size / 64);
};
