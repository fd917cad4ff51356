/*
 * Reads two raw chip images into memory and writes them out as one cartridge file.
 * read_chip_images fills the buffers, which check_not_blank and write_cartridge then only read, so
 * it has to come first. Writing goes bank by bank through put_packet, which skips blank halves.
 * Problems come back as a failure value, and an empty one means success.
 */
#include "join/join.h"

#include <cstring>

#include "crt/crt_format.h"
#include "easyflash/geometry.h"
#include "output/output_file.h"
#include "platform/platform.h"

namespace {

constexpr char joined_name[] = "EasyFlash";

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

// Every byte 0xFF: the first is, and each equals the one before it.
bool is_blank(const unsigned char* bytes, std::int64_t count)
{
    // Comparing the block with itself shifted by one byte checks each neighbouring pair, so for
    // 8192 bytes it makes 8191 comparisons. The count of 0 is tested first because count - 1 would
    // otherwise turn into a huge size.
    return count == 0 || (bytes[0] == 0xFF && std::memcmp(bytes, bytes + 1, std::size_t(count - 1)) == 0);
}

bool put_header(output_file& file)
{
    unsigned char header[header_size] = {};
    std::memcpy(header, cartridge_signature, signature_size);
    put_big_endian(header + header_length_at, 4, header_size);
    put_big_endian(header + version_at, 2, format_version);
    put_big_endian(header + hardware_type_at, 2, easyflash_type);
    // EXROM 1 with GAME 0 selects Ultimax mode, the mode in which an EasyFlash starts.
    header[exrom_at] = 1;
    header[game_at] = 0;
    // The ending zero is not copied; the rest of the name field is already zero from the
    // initializer.
    std::memcpy(header + name_at, joined_name, sizeof joined_name - 1);
    return file.write(header, sizeof header);
}

// One bank of one chip as a packet, unless it holds nothing.
bool put_packet(output_file& file, const unsigned char* image, int bank, unsigned load, int& packets_written)
{
    const unsigned char* data = image + std::int64_t(bank) * bank_size;
    // A skipped half counts as success, so the loop over the banks goes on.
    if (is_blank(data, bank_size))
        return true;
    unsigned char header[packet_header_size];
    std::memcpy(header, chip_tag, chip_tag_size);
    // The packet length covers the header as well as the data, while the image size below is the
    // data alone.
    put_big_endian(header + packet_length_at, 4, std::uint32_t(packet_header_size + bank_size));
    put_big_endian(header + chip_type_at, 2, flash_chip_type);
    put_big_endian(header + bank_at, 2, unsigned(bank));
    put_big_endian(header + load_address_at, 2, load);
    put_big_endian(header + image_size_at, 2, unsigned(bank_size));
    // Adds to the caller's count, which is not reset here, and does so before the write is known
    // to succeed.
    ++packets_written;
    return file.write(header, sizeof header) && file.write(data, std::size_t(bank_size));
}

bool put_cartridge(output_file& file, const chip_images& images, int& packets_written)
{
    bool written = put_header(file);
    // U4's half goes before U3's in each bank, and the first failed write ends the loop.
    for (int bank = 0; bank < bank_count && written; ++bank)
        written = put_packet(file, images.u4, bank, roml_start, packets_written)
            && put_packet(file, images.u3, bank, romh_load, packets_written);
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
