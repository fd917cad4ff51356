// romtwine: turns a Commodore 64 .crt cartridge image into the two flash
// chip images of an EasyFlash board, <stem>_U4.bin and <stem>_U3.bin.
// One run is one straight pass through the phases below; a phase that
// fails ends the run itself, with its texts and status.

#include "chip_images.h"
#include "command_line.h"
#include "console.h"
#include "crt_reader.h"
#include "platform.h"
#include "run_state.h"

namespace {

constexpr std::string_view banner =
    "\n*******************************************************************************\n"
    " romtwine: Commodore 64 .crt file to EasyFlash chip images U4 and U3\n"
    "*******************************************************************************\n\n";

constexpr std::string_view closing =
    "\nAll done, CTRL+C to quit.\n"
    "\n*******************************************************************************\n\n";

run_state run;  // static storage: the two images are 1 MiB

}  // namespace

int main(int argc, char** argv)
{
    prepare_console();
    if (parse_command_line(run, command_line_arguments(argc, argv))) {
        print_help();
        hold_console();
        return status_success;
    }
    print(banner);
    derive_output_names(run);
    print_names(run);
    open_input(run);
    check_header(run);
    create_outputs(run);
    erase_images(run);
    walk_packets(run);
    apply_padding(run);
    write_images(run);
    run.input.close();
    print(closing);
    hold_console();
    return status_success;
}
