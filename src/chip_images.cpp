#include "chip_images.h"

#include <algorithm>
#include <cstring>

#include "platform.h"
#include "termination.h"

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

void create_outputs(run_state& run)
{
    // An output name that is the input under another name (a link to it)
    // would cut the cartridge to nothing.
    if (same_file(run.u4_name, run.input_name) || !open_file(run.u4_output, run.u4_name, create_mode))
        fail_u4_output(run);
    if (same_file(run.u3_name, run.input_name) || !open_file(run.u3_output, run.u3_name, create_mode))
        fail_u3_output(run);
}

void erase_images(run_state& run)
{
    std::memset(run.u4_image, 0xFF, sizeof run.u4_image);
    std::memset(run.u3_image, 0xFF, sizeof run.u3_image);
}

void place_bytes(run_state& run, std::int64_t index, const unsigned char* data, std::size_t count)
{
    std::int64_t position = std::int64_t(run.bank) * run.chip_length + index;
    // The walk lets no packet past the chip's end; never write beyond it.
    if (position >= chip_size)
        return;
    count = std::min<std::size_t>(count, std::size_t(chip_size - position));
    unsigned char* image = run.to_u4 ? run.u4_image : run.u3_image;
    std::int64_t& length = run.to_u4 ? run.u4_length : run.u3_length;
    std::memcpy(image + position, data, count);
    length = std::max(length, position + std::int64_t(count));
}

void apply_padding(run_state& run)
{
    if (run.pad_output) {
        run.u4_length = chip_size;
        run.u3_length = chip_size;
    }
}

void write_images(run_state& run)
{
    if (!write_image(run.u4_output, run.u4_image, run.u4_length)) {
        remove_file(run.u4_name);
        fail_u4_output(run);
    }
    if (!write_image(run.u3_output, run.u3_image, run.u3_length)) {
        remove_file(run.u3_name);
        fail_u3_output(run);
    }
}
