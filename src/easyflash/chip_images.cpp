#include "easyflash/chip_images.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/platform.h"

namespace {

constexpr std::ios::openmode create_mode = std::ios::out | std::ios::trunc;

// One write of the whole image, then the close; both must succeed.
bool write_image(std::filebuf& output, const unsigned char* image, std::int64_t length)
{
    bool written = output.sputn(reinterpret_cast<const char*>(image), std::streamsize(length)) == length;
    bool closed = output.close() != nullptr;
    return written && closed;
}

}  // namespace

chip_images& erased_images()
{
    // Made once: a run over many files touches the same memory for each.
    static const std::unique_ptr<chip_images> images(new chip_images);
    std::memset(images->u4, 0xFF, sizeof images->u4);
    std::memset(images->u3, 0xFF, sizeof images->u3);
    images->u4_length = 0;
    images->u3_length = 0;
    return *images;
}

void byte_placer::take_data(const packet& found, std::int64_t index, const unsigned char* data, std::size_t count)
{
    std::int64_t position = found.at() + index;
    // The walk lets no packet past the chip's end; never write beyond it.
    if (position >= chip_size)
        return;
    count = std::min<std::size_t>(count, std::size_t(chip_size - position));
    unsigned char* image = found.to_u4 ? images_.u4 : images_.u3;
    std::int64_t& length = found.to_u4 ? images_.u4_length : images_.u3_length;
    std::memcpy(image + position, data, count);
    length = std::max(length, position + std::int64_t(count));
}

failure create_outputs(chip_outputs& outputs, const job& work)
{
    // An output name that is the input under another name (a link to it)
    // would cut the cartridge to nothing.
    if (same_file(work.u4_name, work.input_name) || !open_file(outputs.u4, work.u4_name, create_mode))
        return {failure_kind::u4_output, work.u4_name};
    if (same_file(work.u3_name, work.input_name) || !open_file(outputs.u3, work.u3_name, create_mode))
        return {failure_kind::u3_output, work.u3_name};
    return {};
}

void apply_padding(chip_images& images, const job& work)
{
    if (work.pad_output) {
        images.u4_length = chip_size;
        images.u3_length = chip_size;
    }
}

failure write_images(chip_outputs& outputs, const chip_images& images, const job& work)
{
    if (!write_image(outputs.u4, images.u4, images.u4_length)) {
        remove_file(work.u4_name);
        return {failure_kind::u4_output, work.u4_name};
    }
    if (!write_image(outputs.u3, images.u3, images.u3_length)) {
        remove_file(work.u3_name);
        return {failure_kind::u3_output, work.u3_name};
    }
    return {};
}
