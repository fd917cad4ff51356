/*
 * Ends a run early, one function for each cause. Each prints its text from the run's record and
 * passes its status to close_hold_and_end, directly or through fail_naming, which closes the
 * files, shows the prompt if wanted, holds the console and ends the process. Since none of them
 * returns, callers need no code after the call.
 */
#include "termination.h"

#include "console.h"

namespace {

// The files are closed before the wait, so a user who quits with Ctrl+C at the prompt interrupts
// no open output. The console is held even when no prompt is printed.
[[noreturn]] void close_hold_and_end(run_state& run, bool with_prompt, int status)
{
    close_files(run);
    if (with_prompt)
        print(prompt);
    hold_console();
    end_run(status);
}

// A failure text that names a file: the text before, the name, the text after.
[[noreturn]] void fail_naming(run_state& run, std::string_view before, const std::string& name,
                              std::string_view after, bool with_prompt, int status)
{
    print(before);
    print(name);
    print(after);
    close_hold_and_end(run, with_prompt, status);
}

// A file that is there but cannot be opened or read.
[[noreturn]] void fail_input(run_state& run, const std::string& name)
{
    fail_naming(run, "\a\n Input file error: ", name, "\n Program will exit\n\n", true, status_input_error);
}

// A file that cannot be created, written or closed.
[[noreturn]] void fail_output(run_state& run, const std::string& name, bool with_prompt)
{
    fail_naming(run, "\a\n Output file error: ", name, "\n Program will exit.\n\n", with_prompt,
                status_output_error);
}

}  // namespace

void close_files(run_state& run)
{
    // Closing a filebuf that is not open does nothing but return null, so this can be called at
    // whatever stage the run has reached.
    run.u4_output.close();
    run.u3_output.close();
    run.input.close();
}

void fail_first_opening(run_state& run)
{
    // Unlike fail_input, this text puts the name on a line of its own.
    fail_naming(run, "\a\n Input file error: \n", run.input_name,
                "\n Program will exit\n\n", true, status_input_error);
}

void fail_second_opening(run_state& run)
{
    fail_input(run, run.input_name);
}

void fail_signature(run_state& run)
{
    print("\a\nIndata is missing valid .crt file header: \"C64 CARTRIDGE   \".");
    print("\n Program will exit.\n\n");
    close_hold_and_end(run, true, status_no_signature);
}

void fail_u4_output(run_state& run)
{
    // The one ending here without the prompt; the U3 failure has it.
    fail_output(run, run.u4_name, false);
}

void fail_u3_output(run_state& run)
{
    fail_output(run, run.u3_name, true);
}

void fail_no_packet(run_state& run)
{
    print("\a\nNo valid CHIP header found.\n Program will exit\n\n");
    print("\nRead bytes: ");
    // The count covers the bytes actually taken from the input, not the file's size.
    print_number(run.bytes_read);
    close_hold_and_end(run, true, status_no_packet);
}

void fail_packet_cut_short(run_state& run)
{
    print("\a\nCHIP packet at offset ");
    print_number(run.packet_offset);
    print(" is cut short by the end of the file.\n Program will exit\n\n");
    close_hold_and_end(run, true, status_bad_packet);
}

void fail_packet_too_large(run_state& run)
{
    print("\a\nCHIP packet at offset ");
    print_number(run.packet_offset);
    print(" does not fit the 512kB chip: bank ");
    print_number(run.bank);
    print(", ");
    print_number(run.chip_length);
    print(" bytes.\n Program will exit\n\n");
    close_hold_and_end(run, true, status_bad_packet);
}

// The name is a parameter because a join reads two chip files, while input_name holds the
// cartridge it writes.
void fail_chip_input(run_state& run, const std::string& name)
{
    fail_input(run, name);
}

void fail_chip_too_large(run_state& run, const std::string& name)
{
    fail_naming(run, "\a\n Chip image is larger than the 512kB chip: ", name,
                "\n Program will exit\n\n", true, status_bad_packet);
}

// Shares its status with fail_no_packet: in both cases there is no packet to work with.
void fail_blank_chips(run_state& run)
{
    print("\a\nBoth chip images are blank: no CHIP packet to write.\n Program will exit\n\n");
    close_hold_and_end(run, true, status_no_packet);
}

void fail_output_exists(run_state& run)
{
    // In a join, input_name is the output, which is why an output failure names it here and in
    // fail_cartridge_output.
    fail_naming(run, "\a\n Output file exists, not overwritten: ", run.input_name,
                "\n Program will exit.\n\n", true, status_output_error);
}

void fail_cartridge_output(run_state& run)
{
    fail_output(run, run.input_name, true);
}
