// The two chip images, U4 (packets loading at $80xx) and U3 (all others),
// and the files they are written to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>

#include "run/failure.h"
#include "cli/job.h"
#include "crt/packet.h"

constexpr std::int64_t chip_size = 524288;  // one 4-Mbit flash chip
constexpr std::int64_t bank_size = 8192;    // one bank of one chip, as the join writes it
constexpr int bank_count = int(chip_size / bank_size);

// 1 MiB: kept in static storage, never on a thread's stack.
struct chip_images {
    unsigned char u4[chip_size];
    unsigned char u3[chip_size];
    std::int64_t u4_length = 0;  // one past the highest byte written
    std::int64_t u3_length = 0;
};

// The one pair of images, made ready for a new job: erased to 0xFF, the
// value of erased flash, and empty.
chip_images& erased_images();

// The conversion's consumer of the walk: each packet's data at bank x packet
// size + index in the packet's chip.
class byte_placer final : public packet_consumer {
public:
    explicit byte_placer(chip_images& images) : images_(images) {}
    void take_data(const packet& found, std::int64_t index, const unsigned char* data, std::size_t count) override;

private:
    chip_images& images_;
};

struct chip_outputs {
    std::filebuf u4;
    std::filebuf u3;
};

// Creates both outputs empty, U4 first; neither may be the input itself.
failure create_outputs(chip_outputs& outputs, const job& work);

// With -p, both outputs run to the full chip size.
void apply_padding(chip_images& images, const job& work);

// Writes and closes U4, then U3. A failed output is removed.
failure write_images(chip_outputs& outputs, const chip_images& images, const job& work);
