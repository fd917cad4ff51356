#include "output/chip_outputs.h"

#include "platform/platform.h"

namespace {

bool write_image(output_file& output, const unsigned char* image, std::int64_t length)
{
    output.write(image, std::size_t(length));
    return output.finish();
}

// An output name that is the input under another name (a link to it) would
// cut the cartridge to nothing; a folder, a FIFO or a device is no image.
bool may_write(const std::string& name, const std::string& input_name)
{
    return !same_file(name, input_name) && may_create(name);
}

}  // namespace

failure create_outputs(chip_outputs& outputs, const std::string& input_name)
{
    // Nothing is emptied while the other output could still fail.
    if (!may_write(outputs.u4_name, input_name))
        return {failure_kind::u4_output, outputs.u4_name};
    if (!may_write(outputs.u3_name, input_name))
        return {failure_kind::u3_output, outputs.u3_name};
    if (!outputs.u4.create(outputs.u4_name))
        return {failure_kind::u4_output, outputs.u4_name};
    if (!outputs.u3.create(outputs.u3_name))
        return {failure_kind::u3_output, outputs.u3_name};
    return {};
}

failure write_images(chip_outputs& outputs, const chip_images& images)
{
    if (!write_image(outputs.u4, images.u4, images.u4_length))
        return {failure_kind::u4_output, outputs.u4_name};
    if (!write_image(outputs.u3, images.u3, images.u3_length))
        return {failure_kind::u3_output, outputs.u3_name};
    return {};
}
