// The statuses with which a run ends. Each failure kind has its own bit, so
// a run over several files can report all that happened in one status.
#pragma once

enum exit_status : int {
    status_success = 0,       // success, or the help screen was shown
    status_input_error = 1,   // an input could not be opened or read
    status_output_error = 2,  // an output could not be created or written, or exists
    status_no_signature = 4,  // the input has no valid cartridge header
    status_no_packet = 8,     // no "CHIP" packet found; both chip images blank
    status_bad_packet = 16,   // a packet cut short, too large or longer than its length field
};
