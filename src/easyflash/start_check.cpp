/*
 * Judges from image bytes and written maps whether a cartridge starts, and words the verdict.
 * check_start stops at the first condition that fails, and start_line later reads only the fields
 * that belong to that reason. kernal_starts_cartridge is a separate test, for code that the KERNAL
 * is to start.
 */
#include "easyflash/start_check.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char wont_start[] = ": an EasyFlash will not start this cartridge.";
constexpr unsigned char erased = 0xFF;

// The KERNAL's test for a cartridge: these bytes at $8004.
constexpr unsigned char cbm80[] = {0xC3, 0xC2, 0xCD, 0x38, 0x30};
constexpr std::size_t cbm80_at = 4;

start_verdict verdict_of(start_verdict::reason why, unsigned vector, chip runs_in = chip::u3)
{
    start_verdict verdict;
    verdict.why = why;
    verdict.vector = vector;
    verdict.runs_in = runs_in;
    return verdict;
}

std::string vector_text(unsigned vector)
{
    char text[48];
    std::snprintf(text, sizeof text, "Start: reset vector $%04X", vector);
    return text;
}

}  // namespace

start_verdict check_start(const chip_images& images, const written_map& u4, const written_map& u3)
{
    // The map is asked, not the bytes: an erased vector would read as $FFFF, which lies inside the
    // ROMH window.
    if (!u3.written(reset_vector_at) || !u3.written(reset_vector_at + 1))
        return {};
    // The low byte comes first: $10 then $E0 give $E010.
    unsigned vector = unsigned(images.u3[reset_vector_at] | images.u3[reset_vector_at + 1] << 8);
    bool in_roml = vector >= roml_start && vector <= roml_end;
    bool in_romh = vector >= romh_start && vector <= romh_end;
    if (!in_roml && !in_romh)
        return verdict_of(start_verdict::reason::outside, vector);
    chip runs_in = in_romh ? chip::u3 : chip::u4;
    // The vector less its window's start is the offset in bank 0: $E010 gives U3 $0010, $8010
    // gives U4 $0010.
    std::int64_t at = std::int64_t(vector - (in_romh ? romh_start : roml_start));
    bool written = (in_romh ? u3 : u4).written(at);
    if (!written || images.image(runs_in)[at] == erased)
        return verdict_of(start_verdict::reason::blank_byte, vector);
    return verdict_of(start_verdict::reason::starts, vector, runs_in);
}

bool kernal_starts_cartridge(const unsigned char* roml, const unsigned char* romh, bool sixteen_k)
{
    // Both pointers must be at the start of the same bank, with at least nine bytes readable at
    // roml and two at romh.
    unsigned cold_start = unsigned(romh[0] | romh[1] << 8);
    bool cbm80_found = std::memcmp(roml + cbm80_at, cbm80, sizeof cbm80) == 0;
    // The upper limit is $C000, not included, so an erased ROMH, read as $FFFF, does not count as
    // a cold start vector.
    return cbm80_found || (sixteen_k && cold_start >= roml_start && cold_start < romh_load + bank_size);
}

start_verdict no_easyflash_vector(const std::string& kind)
{
    start_verdict verdict = verdict_of(start_verdict::reason::no_easyflash_vector, 0);
    verdict.kind = kind;
    return verdict;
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
    case start_verdict::reason::no_easyflash_vector:
        return "Start: " + verdict.kind + ", no EasyFlash reset vector" + wont_start;
    case start_verdict::reason::starts:
        break;
    }
    return vector_text(verdict.vector) + ", in " + chip_label(verdict.runs_in)
        + " bank 0: an EasyFlash starts this cartridge.";
}
