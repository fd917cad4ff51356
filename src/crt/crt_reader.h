// Reading the cartridge image: opening and measuring it, its header, and
// the walk over its CHIP packets, front to back through one block.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/diagnostics.h"
#include "core/failure.h"
#include "crt/cartridge_header.h"
#include "crt/packet.h"

constexpr std::size_t read_block_size = 64 * 1024;

struct crt_input {
    std::filebuf file;
    std::int64_t file_size = 0;
    std::int64_t bytes_read = 0;  // bytes taken from the input so far
    std::vector<unsigned char> block = std::vector<unsigned char>(read_block_size);
    std::size_t block_next = 0;
    std::size_t block_end = 0;
};

// Checks that the input can be opened, opens it again for the walk and
// measures that opening; warns when it is unusually large.
failure open_input(crt_input& input, const std::string& name, diagnostics& sink);

// Reads the 64-byte header: the signature must match; a hardware type other
// than EasyFlash only warns.
failure read_header(crt_input& input, cartridge_header& header, diagnostics& sink);

// Finds each "CHIP" packet after the header and hands it and its data to
// the consumer, until the end of the input. Bytes that no packet holds warn
// when they are too few to hide a packet, and stop the walk otherwise.
failure walk_packets(crt_input& input, const cartridge_header& header, packet_consumer& consumer,
                     diagnostics& sink);
