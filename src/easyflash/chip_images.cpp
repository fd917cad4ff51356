#include "easyflash/chip_images.h"

#include <cstring>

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

void erase(chip_images& images)
{
    std::memset(images.u4, 0xFF, sizeof images.u4);
    std::memset(images.u3, 0xFF, sizeof images.u3);
    images.u4_length = 0;
    images.u3_length = 0;
}

void pad(chip_images& images)
{
    images.u4_length = chip_size;
    images.u3_length = chip_size;
}

failure create_outputs(chip_outputs& outputs, const std::string& input_name)
{
    // An output name that is the input under another name (a link to it)
    // would cut the cartridge to nothing.
    if (same_file(outputs.u4_name, input_name) || !open_file(outputs.u4, outputs.u4_name, create_mode))
        return {failure_kind::u4_output, outputs.u4_name};
    if (same_file(outputs.u3_name, input_name) || !open_file(outputs.u3, outputs.u3_name, create_mode))
        return {failure_kind::u3_output, outputs.u3_name};
    return {};
}

failure write_images(chip_outputs& outputs, const chip_images& images)
{
    if (!write_image(outputs.u4, images.u4, images.u4_length)) {
        remove_file(outputs.u4_name);
        return {failure_kind::u4_output, outputs.u4_name};
    }
    if (!write_image(outputs.u3, images.u3, images.u3_length)) {
        remove_file(outputs.u3_name);
        return {failure_kind::u3_output, outputs.u3_name};
    }
    return {};
}
