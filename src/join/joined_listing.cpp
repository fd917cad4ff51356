#include "join/joined_listing.h"

#include "crt/cartridge_header.h"
#include "easyflash/byte_placer.h"
#include "join/joined_cartridge.h"

failure list_joined(const chip_images& chips, chip_images& placed, cartridge_listing& listing)
{
    unsigned char bytes[header_size];
    joined_header(bytes);
    cartridge_header header = parse_header(bytes);
    erase(placed);
    byte_placer placer(placed, {});
    listing_builder builder(listing, header, placer);
    for (const joined_packet& next : joined_packets(chips)) {
        if (failure what = builder.take_packet(next.found))
            return what;
        if (failure what = builder.take_data(next.found, 0, next.data, std::size_t(next.found.chip_length)))
            return what;
    }
    builder.finish();
    return {};
}
