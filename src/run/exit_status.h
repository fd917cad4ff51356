// The statuses with which a run ends. Each failure kind has its own bit, so
// a run over several files can report all that happened in one status.
#pragma once

enum exit_status : int {
    status_success = 0,       // success, or the help screen was shown
    status_input_error = 1,   // an input could not be opened or read
    status_output_error = 2,  // an output could not be created or written, exists, or is another job's
    status_no_signature = 4,  // the input has no valid cartridge header
    status_no_packet = 8,     // no "CHIP" packet found, or unclaimed bytes at the end; both chip images blank
    status_bad_packet = 16,   // a packet cut short, too large, longer than its length field, or lost in damage
    status_no_start_up = 32,  // start-up code cannot be added to this cartridge
};
