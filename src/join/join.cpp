#include "join/join.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "crt/crt_format.h"
#include "crt/crt_reader.h"
#include "easyflash/geometry.h"
#include "platform/platform.h"

namespace {

constexpr char joined_name[] = "EasyFlash";
constexpr std::size_t write_buffer_size = 64 * 1024;

// Each chip image is read whole; a short one is erased to its end.
failure read_chip_image(const std::string& name, unsigned char* image)
{
    std::filebuf file;
    std::int64_t size = open_and_measure(file, name);
    if (size < 0 || file.pubseekpos(0, std::ios::in) != 0)
        return {failure_kind::chip_input, name};
    if (size > chip_size)
        return {failure_kind::chip_too_large, name};
    if (file.sgetn(reinterpret_cast<char*>(image), std::streamsize(size)) != size)
        return {failure_kind::chip_input, name};
    std::memset(image + size, 0xFF, std::size_t(chip_size - size));
    return {};
}

// Every byte 0xFF: the first is, and each equals the one before it.
bool is_blank(const unsigned char* bytes, std::int64_t count)
{
    return count == 0 || (bytes[0] == 0xFF && std::memcmp(bytes, bytes + 1, std::size_t(count - 1)) == 0);
}

bool put_header(std::FILE* file)
{
    unsigned char header[header_size] = {};
    std::memcpy(header, cartridge_signature, signature_size);
    put_big_endian(header + 16, 4, header_size);
    put_big_endian(header + 20, 2, 0x0100);  // format version 1.0
    put_big_endian(header + hardware_type_at, 2, easyflash_type);
    header[exrom_at] = 1;
    header[game_at] = 0;
    std::memcpy(header + name_at, joined_name, sizeof joined_name - 1);
    return std::fwrite(header, 1, sizeof header, file) == sizeof header;
}

// One bank of one chip as a packet, unless it holds nothing.
bool put_packet(std::FILE* file, const unsigned char* image, int bank, unsigned load, int& packets_written)
{
    const unsigned char* data = image + std::int64_t(bank) * bank_size;
    if (is_blank(data, bank_size))
        return true;
    unsigned char header[packet_header_size];
    std::memcpy(header, chip_tag, 4);
    put_big_endian(header + 4, 4, std::uint32_t(packet_header_size + bank_size));
    put_big_endian(header + 8, 2, 2);  // chip type: flash
    put_big_endian(header + 10, 2, unsigned(bank));
    put_big_endian(header + 12, 2, load);
    put_big_endian(header + 14, 2, unsigned(bank_size));
    ++packets_written;
    return std::fwrite(header, 1, sizeof header, file) == sizeof header
        && std::fwrite(data, 1, bank_size, file) == std::size_t(bank_size);
}

bool put_cartridge(std::FILE* file, const chip_images& images, int& packets_written)
{
    bool written = put_header(file);
    for (int bank = 0; bank < bank_count && written; ++bank)
        written = put_packet(file, images.u4, bank, roml_start, packets_written)
            && put_packet(file, images.u3, bank, romh_load, packets_written);
    return written && std::fflush(file) == 0;
}

}  // namespace

failure read_chip_images(chip_images& images, const std::string& u4_name, const std::string& u3_name)
{
    if (failure what = read_chip_image(u4_name, images.u4))
        return what;
    return read_chip_image(u3_name, images.u3);
}

failure check_not_blank(const chip_images& images)
{
    if (is_blank(images.u4, chip_size) && is_blank(images.u3, chip_size))
        return {failure_kind::blank_chips};
    return {};
}

failure write_cartridge(const chip_images& images, const std::string& name, int& packets_written)
{
    if (name_taken(name))
        return {failure_kind::output_exists, name};
    bool taken = false;
    std::FILE* file = create_new_file(name, taken);
    if (!file)
        return {taken ? failure_kind::output_exists : failure_kind::cartridge_output, name};
    // A few large writes; the buffer outlives the file.
    std::vector<char> buffer(write_buffer_size);
    std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
    bool written = put_cartridge(file, images, packets_written);
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        remove_file(name);
        return {failure_kind::cartridge_output, name};
    }
    return {};
}
