// What -s would make of a cartridge, tried alongside another walk over it
// (the listing's): its placement into images of its own and its checks
// after the walk, the same functions that -s runs. The trial keeps its
// first refusal and lets the walk go on.
#pragma once

#include "easyflash/byte_placer.h"
#include "easyflash/chip_images.h"
#include "easyflash/start_up.h"

class start_up_trial final : public packet_consumer {
public:
    // For a kind that -s serves; erases the images first.
    start_up_trial(chip_images& images, const start_up_plan& plan);

    failure take_packet(const packet& found) override;
    failure take_data(const packet& found, std::int64_t index, const unsigned char* data,
                      std::size_t count) override;

    // After a walk to the end: why -s would refuse the cartridge, or none
    // when it would succeed.
    failure finish();

private:
    start_up_plan plan_;
    byte_placer placer_;
    failure refusal_;
};
