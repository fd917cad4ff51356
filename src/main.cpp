// romtwine: turns a Commodore 64 .crt cartridge image into the two flash
// chip images of an EasyFlash board, <stem>_U4.bin and <stem>_U3.bin; lists
// what a cartridge holds; joins two chip images back into a cartridge.
// One run is one straight pass through the phases of its mode; a phase that
// fails ends the run itself, with its texts and status.

#include "chip_images.h"
#include "command_line.h"
#include "console.h"
#include "crt_reader.h"
#include "crt_writer.h"
#include "packet_listing.h"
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

run_state run;  // static storage: the images are several MiB

void convert()
{
    open_input(run);
    check_header(run);
    create_outputs(run);
    erase_images(run);
    walk_packets(run);
    apply_padding(run);
    write_images(run);
    run.input.close();
}

void list()
{
    open_input(run);
    check_header(run);
    print_cartridge(run);
    walk_packets(run);
    run.input.close();
    print_chip_totals(run);
}

void join()
{
    read_chip_images(run);
    check_not_blank(run);
    write_cartridge(run);
    print("Packets written: ");
    print_number(run.packets_written);
    print("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    prepare_console();
    switch (parse_command_line(run, command_line_arguments(argc, argv))) {
    case command::help:
        print_help();
        hold_console();
        return status_success;
    case command::version:
        print_version();
        return status_success;
    case command::run:
        break;
    }
    print(banner);
    derive_output_names(run);
    print_names(run);
    switch (run.mode) {
    case run_mode::convert: convert(); break;
    case run_mode::list: list(); break;
    case run_mode::join: join(); break;
    }
    print(closing);
    hold_console();
    return status_success;
}
