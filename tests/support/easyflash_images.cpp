/*
 * Turns a cartridge's packets into the two chip images with the start-up code added, and compares
 * what a running machine shows with those same packets. The packets can come from a file by way of
 * the model's walk. Writes to an image go through one helper in which later bytes replace earlier
 * ones, so the order of the calls decides what remains.
 */
#include "easyflash_images.h"

#include <algorithm>
#include <cstdio>

#include "crt_model.h"
#include "easyflash/startup_code.h"

namespace c64 {

namespace {

void put(bytes& chip, std::size_t at, bytes::const_iterator from, bytes::const_iterator to)
{
    std::size_t size = std::size_t(to - from);
    if (size == 0)
        return;  // no write: the image grows only as far as its highest written byte
    if (chip.size() < at + size)
        chip.resize(at + size, 0xFF);
    std::copy(from, to, chip.begin() + long(at));
}

// Where the cartridge's hardware shows a packet's byte: ROML for the first
// 8 KiB of an $8000 packet, ROMH for the rest and for other packets.
struct window {
    std::uint16_t start;
    bool romh;
};
window window_of(const crt::packet& p, std::size_t i)
{
    if (p.load == 0x8000 && i < flash_bank_size)
        return {0x8000, false};
    return {0xA000, true};
}

}  // namespace

chip_images startup_images(const std::vector<crt::packet>& packets, unsigned shift, unsigned char mode,
                           bool shown_twice)
{
    chip_images images;
    for (const crt::packet& p : packets) {
        const std::size_t bank_at = (p.bank + shift) * flash_bank_size;
        // The split point: a 12 KiB packet at $8000 gives 8192 bytes to U4 and 4096 to U3. For
        // another load address it is the beginning, so U4 gets nothing.
        auto middle = p.data.begin() + long(std::min(p.data.size(), p.load == 0x8000 ? flash_bank_size : 0));
        put(images.u4, bank_at, p.data.begin(), middle);
        put(images.u3, bank_at, middle, p.data.end());
        if (shown_twice) {
            // In bank 0 an 8 KiB packet is cut to 7936 bytes, which keeps its tail from showing up
            // behind the start-up block.
            std::size_t room = bank_at == 0 ? startup_code_at : flash_bank_size;
            put(images.u3, bank_at, p.data.begin(), p.data.begin() + long(std::min(p.data.size(), room)));
        }
    }
    bytes block(startup_code.begin(), startup_code.end());
    block[startup_bank_at] = (unsigned char)shift;
    block[startup_mode_at] = mode;
    // Written last, so that the block wins over packet bytes in the same place.
    put(images.u3, startup_code_at, block.begin(), block.end());
    return images;
}

// A packet that ends the walk by a conflict or by cut data is still marked taken, so it is
// included, with as many bytes as the file has.
std::vector<crt::packet> packets_of(const bytes& file)
{
    std::vector<crt::packet> packets;
    for (const crt::placement& p : crt::expected_chips(file).packets) {
        if (!p.taken)
            continue;
        const std::size_t data = std::min(file.size(), p.offset + 16);
        const std::size_t end = std::min(file.size(), data + p.size);
        packets.push_back({p.bank, p.load, bytes(file.begin() + long(data), file.begin() + long(end))});
    }
    return packets;
}

// `bank` is the cartridge's own number, without the shift; the machine must already show the
// matching EasyFlash bank. With no packet for that bank the result is empty as well.
std::string first_difference(const machine& shown, const std::vector<crt::packet>& packets, unsigned bank)
{
    const bool romh_shown = shown.mode() == cartridge_mode::sixteen_k;
    for (const crt::packet& p : packets) {
        if (p.bank != bank)
            continue;
        const std::size_t shown_size = (p.load == 0x8000 ? 2 : 1) * flash_bank_size;
        for (std::size_t i = 0; i < p.data.size() && i < shown_size; ++i) {
            const window w = window_of(p, i);
            // Outside 16K mode the ROMH part is skipped and not reported as a difference, so a
            // packet at $A000 is not compared at all then.
            if (w.romh && !romh_shown)
                continue;
            // Byte 8197 of an $8000 packet is expected at $A005.
            const std::uint16_t address = std::uint16_t(w.start + (i % flash_bank_size));
            if (shown.peek(address) != p.data[i]) {
                char text[80];
                std::snprintf(text, sizeof text, "$%04X shows $%02X, the cartridge's bank %u has $%02X", address,
                              shown.peek(address), bank, p.data[i]);
                return text;
            }
        }
    }
    return "";
}

}  // namespace c64
