/*
 * Carries one job from the banner to its closing text or failure. run_job prints the names,
 * carry_out picks the work by mode, and a failure that comes back is turned into text, status and
 * result in that one place; convert, list and join just return theirs. Conversion and listing
 * share open_cartridge and place_cartridge, which must run in that order on the same
 * cartridge_file, because the walk goes on with the input from which the header was read. The
 * images, the placement and the listing's model belong to the caller and are filled in place
 * through job_place.
 */
#include "run/run_job.h"

#include <memory>
#include <optional>

#include "core/exit_status.h"
#include "crt/crt_reader.h"
#include "easyflash/byte_placer.h"
#include "easyflash/placed_cartridge.h"
#include "easyflash/start_up.h"
#include "join/join.h"
#include "listing/listing.h"
#include "listing/listing_text.h"
#include "output/chip_outputs.h"
#include "run/list_chips.h"
#include "run/run_menu.h"
#include "texts/console.h"
#include "texts/failure_texts.h"
#include "texts/warning_texts.h"

namespace {

constexpr std::string_view banner =
    "\n*******************************************************************************\n"
    " romtwine: Commodore 64 .crt file to EasyFlash chip images U4 and U3\n"
    "*******************************************************************************\n\n";

constexpr std::string_view closing =
    "\nAll done, CTRL+C to quit.\n"
    "\n*******************************************************************************\n\n";

void print_block(std::string_view title, const std::string& name)
{
    print(title);
    print(name);
    print("\n\n");
}

// The name blocks after the banner: those of a conversion, of a listing
// (the cartridge alone), or of a join (two chip images in, a cartridge out).
// A menu's come after its table.
void print_names(const job& work)
{
    switch (work.mode) {
    case run_mode::convert:
        print_block("Input filename:  \n", work.cartridge_name);
        print_block("U4 output file: \n", work.u4_name);
        print_block("U3 output file: \n", work.u3_name);
        return;
    case run_mode::list:
        if (work.of_chip_images) {
            print_block("U4 input file: \n", work.u4_name);
            print_block("U3 input file: \n", work.u3_name);
            return;
        }
        print_block("Input filename:  \n", work.cartridge_name);
        return;
    case run_mode::join:
        print_block("U4 input file: \n", work.u4_name);
        print_block("U3 input file: \n", work.u3_name);
        print_block("Output filename: \n", work.cartridge_name);
        return;
    case run_mode::menu: return;
    }
}

// Keeps an open input together with the header read from it. Its users hold it through a
// unique_ptr, so it lies on the heap and not on the stack.
struct cartridge_file {
    crt_input input;
    cartridge_header header;
};

// Opens the cartridge and reads its header, ready for the walk.
failure open_cartridge(std::unique_ptr<cartridge_file>& file, const std::string& name, diagnostics& sink)
{
    file = std::make_unique<cartridge_file>();
    if (failure what = open_input(file->input, name, sink))
        return what;
    return read_header(file->input, file->header, sink);
}

// Places the cartridge's packets by the plan's layout, then adds its
// start-up code when asked: the conversion's placement, and what a listing
// tries of -s.
failure place_cartridge(cartridge_file& file, bool start_up, chip_images& images, placed_cartridge& placed,
                        diagnostics* sink)
{
    // Needed without -s as well: start_of takes the plan at the end. Only the layout and the added
    // code depend on start_up.
    start_up_plan plan = plan_start_up(file.header);
    // The images may still hold the bytes of an earlier walk, as they do when try_start_up places
    // the same cartridge a second time.
    erase(images);
    placed.header = file.header;
    byte_placer placer(images, start_up ? plan.layout() : bank_layout{}, placed.record, sink);
    failure what = walk_packets(file.input, file.header, placer, placer);
    if (!what && start_up)
        what = add_start_up(placer, plan, placer);
    // After a failure the header and the record stay for a listing to describe, but `start` is not
    // worked out, since it needs the whole placement.
    placed.complete = !what;
    if (!what)
        placed.start = start_of(placer, plan);
    return what;
}

failure convert(const job& work, job_place& place, std::optional<start_up_plan>& added)
{
    printed_diagnostics sink;
    std::unique_ptr<cartridge_file> file;
    if (failure what = open_cartridge(file, work.cartridge_name, sink))
        return what;
    start_up_plan plan = plan_start_up(file->header);
    // Comes before create_outputs, so a cartridge whose kind is unknown to -s is refused before
    // any output is created.
    if (work.start_up && plan.kind == start_up_kind::unknown)
        return refuse_start_up(file->header);
    chip_outputs outputs{work.u4_name, work.u3_name, {}, {}};
    if (failure what = create_outputs(outputs, work.cartridge_name))
        return what;
    if (failure what = place_cartridge(*file, work.start_up, place.images, place.placed, &sink))
        return what;
    // Must follow the placement: place_cartridge erases the images first, which would undo earlier
    // padding.
    if (work.pad_output)
        pad(place.images);
    if (failure what = write_images(outputs, place.images))
        return what;
    // Reached only after both images are written, so neither the line nor `added` tells of
    // start-up code that did not get into the files.
    if (work.start_up) {
        print("\n" + start_up_line(plan) + "\n");
        added = plan;
    }
    return {};
}

// What -s would make of a cartridge whose plain conversion does not start,
// for a kind that -s serves: the same placement, walked again into the
// same images once the listing has what it needs of them.
start_up_outcome try_start_up(const job& work, const cartridge_listing& listing, job_place& place)
{
    start_up_plan plan = plan_start_up(listing.header);
    bool served = plan.adds_code() || plan.kind == start_up_kind::ultimax;
    // A cartridge that starts already, or whose kind -s does not serve, gets a default outcome and
    // no second walk.
    if (!served || listing.start.starts())
        return {};
    quiet_diagnostics quiet;
    // Opened afresh, because list's walk has already read through its own input.
    std::unique_ptr<cartridge_file> file;
    if (failure what = open_cartridge(file, work.cartridge_name, quiet))
        return judge_start_up({}, place.images, plan, what);
    // A placement of its own keeps the plain conversion's result in place.placed; only the images
    // are overwritten by the trial.
    auto trial = std::make_unique<placed_cartridge>();
    failure what = place_cartridge(*file, true, place.images, *trial, &quiet);
    return judge_start_up(*trial, place.images, plan, what);
}

failure list(const job& work, job_place& place)
{
    printed_diagnostics sink;
    std::unique_ptr<cartridge_file> file;
    if (failure what = open_cartridge(file, work.cartridge_name, sink))
        return what;
    // A failed walk does not end the listing: what was placed up to then is still described and
    // printed, and the failure is returned afterwards.
    failure what = place_cartridge(*file, false, place.images, place.placed, nullptr);
    place.listing = describe(place.placed, place.images);
    if (!what)
        place.listing.start_up = try_start_up(work, place.listing, place);
    print_listing(place.listing);
    return what;
}

failure join(const job& work, chip_images& images)
{
    if (failure what = read_chip_images(images, work.u4_name, work.u3_name))
        return what;
    // Checked before write_cartridge is called, so a blank pair of images never gets as far as the
    // output.
    if (failure what = check_not_blank(images))
        return what;
    int packets_written = 0;
    if (failure what = write_cartridge(images, work.cartridge_name, packets_written))
        return what;
    print("Packets written: ");
    print_number(packets_written);
    print("\n");
    return {};
}

// Fills only the parts of the result that a mode produces; `status` and `why` are left to run_job.
failure carry_out(const job& work, job_place& place, job_result& result)
{
    switch (work.mode) {
    case run_mode::convert: return convert(work, place, result.start_up);
    case run_mode::list: return work.of_chip_images ? list_chips(work, place) : list(work, place);
    case run_mode::join: return join(work, place.images);
    case run_mode::menu: return make_menu(work, place.images, result.menu, result.refused_files);
    }
    return {};
}

}  // namespace

job_result run_job(const job& work, job_place& place)
{
    print(banner);
    print_names(work);
    job_result result;
    if (failure what = carry_out(work, place, result)) {
        // A failed job hands out no plan. The refused files are kept, since they explain why a
        // menu failed.
        result.start_up.reset();
        result.menu.reset();
        result.status = report(what);
        result.why = what;
        return result;
    }
    print(closing);
    // A listing's product is its text, so text that did not reach standard output changes the
    // status, though `why` stays as it was. The other modes end with success here whatever became
    // of their console text.
    result.status = work.mode == run_mode::list ? status_of_text() : status_success;
    return result;
}

job_result refuse_job(const job& work, const std::string& shared_output)
{
    print(banner);
    print_names(work);
    job_result result;
    result.why = {failure_kind::output_shared, shared_output};
    result.status = report(result.why);
    return result;
}

int refuse_run(const failure& what)
{
    print(banner);
    return report(what);
}
