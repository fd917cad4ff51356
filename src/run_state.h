// The one record that holds everything of a run, from the start of main to
// the end of the process. It lives in static storage: the two chip images
// alone are 1 MiB, too much for a Windows thread's stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

// The statuses with which the process ends.
enum exit_status : int {
    status_success = 0,       // success, or the help screen was shown
    status_input_error = 1,   // the input could not be opened
    status_output_error = 2,  // an output could not be created or written
    status_no_signature = 4,  // the input has no valid cartridge header
    status_no_packet = 8,     // no "CHIP" packet found after the search start
    status_bad_packet = 16,   // a packet cut short, or too large for the chip
};

constexpr std::int64_t chip_size = 524288;        // one 4-Mbit flash chip
constexpr std::int64_t size_limit = 1059998;      // larger inputs get a warning
constexpr std::size_t header_size = 64;           // the cartridge file header
constexpr std::size_t packet_header_size = 16;    // "CHIP" and its fields
constexpr std::size_t read_block_size = 64 * 1024;

struct run_state {
    // Command line and output names.
    std::string input_name = "easy.crt";
    bool pad_output = false;
    std::string u4_name;
    std::string u3_name;

    // The input and the walk over it.
    std::filebuf input;
    std::int64_t file_size = 0;
    std::int64_t bytes_read = 0;   // bytes actually taken from the input
    int hardware_type = 0;

    // The input is read front to back through this block.
    unsigned char read_block[read_block_size];
    std::size_t block_next = 0;
    std::size_t block_end = 0;

    // The packet being read.
    std::int64_t packet_offset = 0;  // file offset of its "C"
    int bank = 0;
    int load_high = 0;
    int chip_length = 0;
    bool to_u4 = false;

    // The two chip images and their outputs.
    unsigned char u4_image[chip_size];
    unsigned char u3_image[chip_size];
    std::int64_t u4_length = 0;   // one past the highest byte written
    std::int64_t u3_length = 0;
    std::filebuf u4_output;
    std::filebuf u3_output;
};
