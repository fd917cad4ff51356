#include "run/run_job.h"

#include <memory>

#include "easyflash/chip_images.h"
#include "cli/command_line.h"
#include "cli/console.h"
#include "crt/crt_reader.h"
#include "join/join.h"
#include "run/exit_status.h"
#include "run/failure.h"
#include "listing/listing.h"

namespace {

constexpr std::string_view banner =
    "\n*******************************************************************************\n"
    " romtwine: Commodore 64 .crt file to EasyFlash chip images U4 and U3\n"
    "*******************************************************************************\n\n";

constexpr std::string_view closing =
    "\nAll done, CTRL+C to quit.\n"
    "\n*******************************************************************************\n\n";

// Opens the cartridge and checks its header, ready for the walk.
failure open_cartridge(crt_input& input, const std::string& name)
{
    if (failure what = open_input(input, name))
        return what;
    return check_header(input);
}

failure convert(const job& work)
{
    auto input = std::make_unique<crt_input>();
    if (failure what = open_cartridge(*input, work.input_name))
        return what;
    chip_outputs outputs;
    if (failure what = create_outputs(outputs, work))
        return what;
    chip_images& images = erased_images();
    byte_placer placer(images);
    if (failure what = walk_packets(*input, placer))
        return what;
    apply_padding(images, work);
    return write_images(outputs, images, work);
}

failure list(const job& work)
{
    auto input = std::make_unique<crt_input>();
    if (failure what = open_cartridge(*input, work.input_name))
        return what;
    print_cartridge(*input);
    auto listing = std::make_unique<packet_listing>();
    if (failure what = walk_packets(*input, *listing))
        return what;
    listing->print_summary();
    return {};
}

failure join(const job& work)
{
    chip_images& images = erased_images();
    if (failure what = read_chip_images(images, work))
        return what;
    if (failure what = check_not_blank(images))
        return what;
    int packets_written = 0;
    if (failure what = write_cartridge(images, work, packets_written))
        return what;
    print("Packets written: ");
    print_number(packets_written);
    print("\n");
    return {};
}

failure run_mode_of(const job& work)
{
    switch (work.mode) {
    case run_mode::list: return list(work);
    case run_mode::join: return join(work);
    default: return convert(work);
    }
}

}  // namespace

int run_job(const job& work)
{
    print(banner);
    print_names(work);
    if (failure what = run_mode_of(work))
        return report(what);
    print(closing);
    return work.mode == run_mode::list ? text_status() : status_success;
}
