#include "easyflash/start_check.h"

#include <cstdio>

namespace {

constexpr char wont_start[] = ": an EasyFlash will not start this cartridge.";

std::string vector_text(unsigned vector)
{
    char text[48];
    std::snprintf(text, sizeof text, "Start: reset vector $%04X", vector);
    return text;
}

}  // namespace

std::string start_line(const written_map& u4, const written_map& u3, std::optional<unsigned> vector)
{
    if (!vector)
        return std::string("Start: no reset vector at U3 $01FFC") + wont_start;
    bool in_roml = *vector >= 0x8000 && *vector <= 0x9FFF;
    bool in_romh = *vector >= 0xE000 && *vector <= 0xFFFF;
    if (!in_roml && !in_romh)
        return vector_text(*vector) + " points outside the cartridge" + wont_start;
    bool written = in_romh ? u3.written(*vector - 0xE000) : u4.written(*vector - 0x8000);
    if (!written)
        return vector_text(*vector) + " points to a blank byte" + wont_start;
    return vector_text(*vector) + (in_romh ? ", in U3" : ", in U4") + " bank 0: an EasyFlash starts this cartridge.";
}
