// The one record that holds everything of a run, from the start of main to
// the end of the process. It lives in static storage: the two chip images
// alone are 1 MiB, too much for a Windows thread's stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "crt_format.h"

// The statuses with which the process ends.
enum exit_status : int {
    status_success = 0,       // success, or the help screen was shown
    status_input_error = 1,   // an input could not be opened or read
    status_output_error = 2,  // an output could not be created or written, or exists
    status_no_signature = 4,  // the input has no valid cartridge header
    status_no_packet = 8,     // no "CHIP" packet found; both chip images blank
    status_bad_packet = 16,   // a packet cut short or too large; a chip image too large
};

// What the second argument asks for.
enum class run_mode { convert, list, join };

constexpr std::int64_t chip_size = 524288;        // one 4-Mbit flash chip
constexpr std::int64_t bank_size = 8192;          // one bank of one chip, as the join writes it
constexpr int bank_count = int(chip_size / bank_size);
constexpr std::int64_t size_limit = 1059998;      // larger inputs get a warning
constexpr std::size_t read_block_size = 64 * 1024;

struct run_state {
    // Command line and file names. For a join, the input name is the
    // cartridge to write and the two chip names are its inputs.
    std::string input_name = "easy.crt";
    run_mode mode = run_mode::convert;
    bool pad_output = false;
    std::string u4_name;
    std::string u3_name;

    // The input and the walk over it.
    std::filebuf input;
    std::int64_t file_size = 0;
    std::int64_t bytes_read = 0;   // bytes actually taken from the input
    unsigned char header[header_size];
    int hardware_type = 0;

    // The input is read front to back through this block.
    unsigned char read_block[read_block_size];
    std::size_t block_next = 0;
    std::size_t block_end = 0;

    // The packet being read.
    std::int64_t packet_offset = 0;  // file offset of its "C"
    int bank = 0;
    int load_address = 0;
    int chip_length = 0;
    bool to_u4 = false;

    // The two chip images and their outputs.
    unsigned char u4_image[chip_size];
    unsigned char u3_image[chip_size];
    std::int64_t u4_length = 0;   // one past the highest byte written
    std::int64_t u3_length = 0;
    std::filebuf u4_output;
    std::filebuf u3_output;

    // The listing: packets per chip, and which bytes earlier packets wrote.
    int u4_packets = 0;
    int u3_packets = 0;
    // One bit per byte of each chip.
    std::uint64_t u4_written[chip_size / 64];
    std::uint64_t u3_written[chip_size / 64];

    // The join: the packets written to the cartridge file.
    int packets_written = 0;
};
