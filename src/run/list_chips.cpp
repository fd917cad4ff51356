#include "run/list_chips.h"

#include <memory>

#include "join/join.h"
#include "join/joined_listing.h"
#include "listing/listing_text.h"

failure list_chips(const job& work, job_place& place)
{
    // The images read stay as they are while the join's packets are placed
    // into the run's: a listing of two chip images needs both.
    auto chips = std::make_unique<chip_images>();
    if (failure what = read_chip_images(*chips, work.u4_name, work.u3_name))
        return what;
    if (failure what = check_not_blank(*chips))
        return what;
    if (failure what = place_joined(*chips, place.images, place.placed))
        return what;
    place.listing = describe(place.placed, place.images);
    print_listing(place.listing);
    return {};
}
