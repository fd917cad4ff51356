#include "join/join.h"

#include <cstring>

#include "easyflash/geometry.h"
#include "join/joined_cartridge.h"
#include "output/output_file.h"
#include "platform/platform.h"

namespace {

// Each chip image is read whole; a short one is erased to its end.
failure read_chip_image(const std::string& name, unsigned char* image)
{
    std::filebuf file;
    // A negative size means that the file could not be opened or measured. The seek to 0 makes the
    // read start at the first byte, wherever measuring left the position.
    std::int64_t size = open_and_measure(file, name);
    if (size < 0 || file.pubseekpos(0, std::ios::in) != 0)
        return {failure_kind::chip_input, name};
    // This has to come before the read: the buffer holds chip_size bytes, and a larger file would
    // run past its end. It also keeps the fill count below from going negative.
    if (size > chip_size)
        return {failure_kind::chip_too_large, name};
    if (file.sgetn(reinterpret_cast<char*>(image), std::streamsize(size)) != size)
        return {failure_kind::chip_input, name};
    // An empty file passes the checks above and gives a wholly blank image.
    std::memset(image + size, 0xFF, std::size_t(chip_size - size));
    return {};
}

bool put_cartridge(output_file& file, const chip_images& images, int& packets_written)
{
    unsigned char header[header_size];
    joined_header(header);
    bool written = file.write(header, sizeof header);
    for (const joined_packet& next : joined_packets(images)) {
        unsigned char packet_header[packet_header_size];
        joined_packet_header(next.found, packet_header);
        written = written && file.write(packet_header, sizeof packet_header)
            && file.write(next.data, std::size_t(next.found.chip_length));
        packets_written += written;
    }
    return written;
}

}  // namespace

failure read_chip_images(chip_images& images, const std::string& u4_name, const std::string& u3_name)
{
    // U4 is read first, so when both files are bad the failure names U4's.
    if (failure what = read_chip_image(u4_name, images.u4))
        return what;
    return read_chip_image(u3_name, images.u3);
}

failure check_not_blank(const chip_images& images)
{
    // One blank chip is allowed; only two together are refused.
    if (is_blank(images.u4, chip_size) && is_blank(images.u3, chip_size))
        return {failure_kind::blank_chips};
    return {};
}

failure write_cartridge(const chip_images& images, const std::string& name, int& packets_written)
{
    if (name_taken(name))
        return {failure_kind::output_exists, name};
    output_file file;
    output_file::made made = file.create_new(name);
    // The name can become taken between the check above and the creation, so this case reports the
    // same failure as that check.
    if (made != output_file::made::created)
        return {made == output_file::made::taken ? failure_kind::output_exists : failure_kind::cartridge_output, name};
    put_cartridge(file, images, packets_written);
    if (!file.finish())
        return {failure_kind::cartridge_output, name};
    return {};
}
