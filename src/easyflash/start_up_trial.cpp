/*
 * Tries the -s placement beside another walk. After the first refusal nothing more is placed, and
 * finish returns that refusal without running its own check.
 */
#include "easyflash/start_up_trial.h"

// The comma expression erases the images before the placer gets them.
start_up_trial::start_up_trial(chip_images& images, const start_up_plan& plan)
    : plan_(plan), placer_((erase(images), images), plan.layout())
{
}

failure start_up_trial::take_packet(const packet& found)
{
    if (!refusal_)
        refusal_ = placer_.take_packet(found);
    return {};
}

failure start_up_trial::take_data(const packet& found, std::int64_t index, const unsigned char* data,
                                  std::size_t count)
{
    if (!refusal_)
        refusal_ = placer_.take_data(found, index, data, count);
    return {};
}

failure start_up_trial::finish()
{
    if (!refusal_)
        refusal_ = check_start_up(placer_, plan_);
    return refusal_;
}
