// Every way a run ends early. Each prints its texts, closes the files still
// open, prints the prompt where it has one, holds the console and ends the
// process with its status.
#pragma once

#include "run_state.h"

[[noreturn]] void fail_first_opening(run_state& run);
[[noreturn]] void fail_second_opening(run_state& run);
[[noreturn]] void fail_signature(run_state& run);
[[noreturn]] void fail_u4_output(run_state& run);
[[noreturn]] void fail_u3_output(run_state& run);
[[noreturn]] void fail_no_packet(run_state& run);
[[noreturn]] void fail_packet_cut_short(run_state& run);
[[noreturn]] void fail_packet_too_large(run_state& run);

// The join's own ends.
[[noreturn]] void fail_chip_input(run_state& run, const std::string& name);
[[noreturn]] void fail_chip_too_large(run_state& run, const std::string& name);
[[noreturn]] void fail_blank_chips(run_state& run);
[[noreturn]] void fail_output_exists(run_state& run);
[[noreturn]] void fail_cartridge_output(run_state& run);

// Closes the U4 output, the U3 output and the input, those still open.
void close_files(run_state& run);
