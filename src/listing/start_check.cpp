/*
 * Judges whether the reset vector leads to a written byte in bank 0 of either chip, and puts the
 * verdict into words. check_start decides and start_line only phrases its result, so the text and
 * the verdict cannot disagree.
 */
#include "listing/start_check.h"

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

start_verdict check_start(const written_map& u4, const written_map& u3, std::optional<unsigned> vector)
{
    // The default verdict already says no_vector.
    if (!vector)
        return {};
    bool in_roml = *vector >= roml_start && *vector <= roml_end;
    bool in_romh = *vector >= romh_start && *vector <= romh_end;
    if (!in_roml && !in_romh)
        return {start_verdict::reason::outside, *vector};
    // The window's start is subtracted to get the offset in bank 0: $E123 is byte $0123 of U3,
    // $8009 byte $0009 of U4. Only this one byte is tested, not the code after it.
    bool written = in_romh ? u3.written(*vector - romh_start) : u4.written(*vector - roml_start);
    if (!written)
        return {start_verdict::reason::blank_byte, *vector};
    return {start_verdict::reason::starts, *vector, in_romh ? chip::u3 : chip::u4};
}

std::string start_line(const start_verdict& verdict)
{
    switch (verdict.why) {
    case start_verdict::reason::no_vector:
        return std::string("Start: no reset vector at U3 $01FFC") + wont_start;
    case start_verdict::reason::outside:
        return vector_text(verdict.vector) + " points outside the cartridge" + wont_start;
    case start_verdict::reason::blank_byte:
        return vector_text(verdict.vector) + " points to a blank byte" + wont_start;
    // Leaves the switch for the one line without the refusal's ending.
    case start_verdict::reason::starts:
        break;
    }
    return vector_text(verdict.vector) + ", in " + chip_label(verdict.runs_in)
        + " bank 0: an EasyFlash starts this cartridge.";
}

std::string start_line(const written_map& u4, const written_map& u3, std::optional<unsigned> vector)
{
    return start_line(check_start(u4, u3, vector));
}
