// The listing of a cartridge (-l): what its header says, one row per packet
// as the walk meets it, what each chip would receive, a map of the banks
// written and whether an EasyFlash starts the chips. Nothing is written to
// any file.
#pragma once

#include <optional>
#include <string>

#include "crt/crt_reader.h"
#include "crt/packet.h"
#include "listing/written_map.h"

// Cartridge name, hardware type, EXROM and GAME lines, then the rows' heading.
void print_cartridge(const crt_input& input);

class packet_listing final : public packet_consumer {
public:
    packet_listing();

    // The row of the packet whose header was just read, marked when it
    // overwrites bytes of an earlier packet of its chip.
    void take_packet(const packet& found) override;
    // Keeps the bytes of the reset vector, as a conversion would leave them.
    void take_data(const packet& found, std::int64_t index, const unsigned char* data, std::size_t count) override;

    // The number of packets and the image length of each chip, the bank
    // map and the start line.
    void print_summary() const;

private:
    struct chip {
        int packets = 0;
        std::int64_t length = 0;
        written_map written;
        std::string banks;  // per bank: '#' written, '!' overwritten, '.' blank
    };
    chip u4_;
    chip u3_;
    int vector_bytes_[2] = {-1, -1};
};
