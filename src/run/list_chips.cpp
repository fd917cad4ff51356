#include "run/list_chips.h"

#include "join/join.h"
#include "join/joined_listing.h"
#include "listing/listing_text.h"

failure list_chips(const job& work, job_place& place)
{
    // The join's cartridge is an EasyFlash one, for which a listing makes
    // no trial of -s: the trial's room holds the images read.
    chip_images& chips = place.trial_images;
    if (failure what = read_chip_images(chips, work.u4_name, work.u3_name))
        return what;
    if (failure what = check_not_blank(chips))
        return what;
    if (failure what = list_joined(chips, place.images, place.listing))
        return what;
    print_listing(place.listing);
    return {};
}
