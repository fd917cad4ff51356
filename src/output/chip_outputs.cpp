#include "output/chip_outputs.h"

#include "platform/platform.h"

namespace {

bool write_image(output_file& output, const unsigned char* image, std::int64_t length)
{
    output.write(image, std::size_t(length));
    return output.finish();
}

}  // namespace

failure create_outputs(chip_outputs& outputs, const std::string& input_name)
{
    // An output name that is the input under another name (a link to it)
    // would cut the cartridge to nothing.
    if (same_file(outputs.u4_name, input_name) || !outputs.u4.create(outputs.u4_name))
        return {failure_kind::u4_output, outputs.u4_name};
    if (same_file(outputs.u3_name, input_name) || !outputs.u3.create(outputs.u3_name))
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
