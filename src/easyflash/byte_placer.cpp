#include "easyflash/byte_placer.h"

#include <algorithm>
#include <cstring>

failure byte_placer::take_packet(const packet& found)
{
    return check_placement(found, layout_);
}

void byte_placer::take_data(const packet& found, std::int64_t index, const unsigned char* data, std::size_t count)
{
    while (count > 0) {
        place to = place_of(found, index, layout_);
        std::size_t step = std::min<std::size_t>(count, std::size_t(to.run));
        // The check lets no packet past the chip's end; never write beyond it.
        std::size_t kept = to.at >= chip_size ? 0 : std::min<std::size_t>(step, std::size_t(chip_size - to.at));
        if (kept > 0) {
            std::memcpy(images_.image(to.target) + to.at, data, kept);
            std::int64_t& length = images_.length(to.target);
            length = std::max(length, to.at + std::int64_t(kept));
            written_[std::size_t(to.target)].mark(to.at, to.at + std::int64_t(kept));
        }
        data += step;
        index += std::int64_t(step);
        count -= step;
    }
}

bool byte_placer::wrote(chip which, std::int64_t start, std::int64_t end) const
{
    return written_[std::size_t(which)].any(start, end);
}
