/*
 * Feeds the packets a join would write from the chip images straight to the byte placer, so that
 * the joined cartridge can be listed with no file made.
 */
#include "join/joined_listing.h"

#include "crt/cartridge_header.h"
#include "easyflash/byte_placer.h"
#include "easyflash/start_up.h"
#include "join/joined_cartridge.h"

failure place_joined(const chip_images& chips, chip_images& images, placed_cartridge& placed)
{
    unsigned char bytes[header_size];
    joined_header(bytes);
    placed.header = parse_header(bytes);
    // `images` has to be another object than `chips`, whose bytes are still read below.
    erase(images);
    byte_placer placer(images, {}, placed.record);
    for (const joined_packet& next : joined_packets(chips)) {
        if (failure what = placer.take_packet(next.found))
            return what;
        if (failure what = placer.take_data(next.found, 0, next.data, std::size_t(next.found.chip_length)))
            return what;
    }
    placed.complete = true;
    placed.start = start_of(placer, plan_start_up(placed.header));
    return {};
}
