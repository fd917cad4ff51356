/*
 * Plans what -s does with a cartridge and carries it out on the placed chips. The plan comes from
 * the header and gives the layout for the walk; add_start_up runs after the walk, when the written
 * maps are complete. From there adds_code() parts two paths: code is put into U3 bank 0, or the
 * cartridge's own reset vector is checked. start_of and judge_start_up then turn the finished
 * chips into a verdict and an outcome.
 */
#include "easyflash/start_up.h"

#include <array>
#include <cstring>

#include "crt/cartridge_kind.h"
#include "easyflash/start_check.h"
#include "easyflash/startup_code.h"

namespace {

// The control register's value for the mode: M and X set, G for 16K.
constexpr unsigned char mode_8k = 0x06;
constexpr unsigned char mode_16k = 0x07;

}  // namespace

bank_layout start_up_plan::layout() const
{
    if (adds_code())
        return {arrangement::whole_banks, shift};
    if (kind == start_up_kind::ultimax)
        return {arrangement::as_shown, 0};
    // EasyFlash and unknown kinds keep the plain layout, as packed and without a shift.
    return {};
}

start_up_plan plan_start_up(const cartridge_header& header)
{
    switch (kind_of(header)) {
    case cartridge_kind::easyflash: return {start_up_kind::easyflash, false, 0};
    case cartridge_kind::ultimax: return {start_up_kind::ultimax, false, 0};
    // Shift 1 moves the cartridge's bank 0 to bank 1 and leaves bank 0 to the code. An Ocean
    // cartridge keeps its bank numbers with shift 0, so its data and the code share bank 0.
    case cartridge_kind::normal_8k: return {start_up_kind::normal_8k, false, 1};
    case cartridge_kind::normal_16k: return {start_up_kind::normal_16k, true, 1};
    case cartridge_kind::ocean: return {start_up_kind::ocean, ocean_16k(header), 0};
    case cartridge_kind::easyflash_xbank:
    case cartridge_kind::other: break;
    }
    return {};
}

failure refuse_start_up(const cartridge_header& header)
{
    failure what{failure_kind::start_up_kind};
    what.about.type = header.hardware_type;
    what.about.exrom = header.exrom;
    what.about.game = header.game;
    return what;
}

const char* mode_name(const start_up_plan& plan)
{
    return plan.sixteen_k ? "16K" : "8K";
}

const char* kind_name(const start_up_plan& plan)
{
    switch (plan.kind) {
    case start_up_kind::normal_8k: return "normal 8K cartridge";
    case start_up_kind::normal_16k: return "normal 16K cartridge";
    case start_up_kind::ocean: return "Ocean cartridge";
    case start_up_kind::ultimax:
    case start_up_kind::easyflash:
    case start_up_kind::unknown: break;
    }
    return "";
}

failure check_start_up(const byte_placer& placed, const start_up_plan& plan)
{
    if (plan.kind == start_up_kind::unknown)
        return {};
    if (!plan.adds_code()) {
        start_verdict verdict = check_start(placed.images(), placed.written(chip::u4), placed.written(chip::u3));
        return verdict.starts() ? failure{} : failure{failure_kind::start_up_vector};
    }
    constexpr std::int64_t code_at = std::int64_t(startup_code_at);
    // This holds only before the code is added: add marks the code's own bytes as written, so a
    // second check of the same chips would fail here.
    if (placed.written(chip::u3).any(code_at, code_at + std::int64_t(startup_code_size)))
        return {failure_kind::start_up_place};
    return {};
}

namespace {

// An Ocean cartridge of 16K mode whose packets all load at $8000 shows each
// bank at $8000 and again at $A000 on its own hardware: each bank's bytes go
// into U3 too, but where U3 bank 0 holds the start-up code.
void copy_ocean_banks(byte_placer& placed, const start_up_plan& plan, diagnostics& sink)
{
    // One written byte in U3 is enough to turn the copy off, so it can never replace a packet's
    // data there.
    bool shown_twice = plan.kind == start_up_kind::ocean && plan.sixteen_k
        && !placed.written(chip::u3).any(0, chip_size);
    if (!shown_twice)
        return;
    const unsigned char* u4 = placed.images().u4;
    for (std::int64_t bank = 0; bank < bank_count; ++bank) {
        std::int64_t start = bank * bank_size, end = start + bank_size;
        // Banks that no packet touched are skipped; copying them would mark them written in U3 and
        // could raise its length.
        if (!placed.written(chip::u4).any(start, end))
            continue;
        if (bank == 0) {
            constexpr std::int64_t code_at = std::int64_t(startup_code_at);
            // The copy of bank 0 stops where the code begins. The warning comes only when a packet
            // wrote bytes in the part left out.
            if (placed.written(chip::u4).any(code_at, code_at + std::int64_t(startup_code_size)))
                sink.warn({warning_kind::ocean_copy_cut, {}});
            end = code_at;
        }
        // Going through add keeps U3's length and written map in step with the copied bytes, which
        // the start check and the output rely on.
        placed.add(chip::u3, start, u4 + start, end - start);
    }
}

// The KERNAL's start of the cartridge's first bank, where the code puts it.
bool kernal_starts(const chip_images& images, const start_up_plan& plan)
{
    // With shift 1 the test reads both chips from offset 8192, with shift 0 from offset 0.
    std::int64_t bank = std::int64_t(plan.shift) * bank_size;
    return kernal_starts_cartridge(images.u4 + bank, images.u3 + bank, plan.sixteen_k);
}

}  // namespace

failure add_start_up(byte_placer& placed, const start_up_plan& plan, diagnostics& sink)
{
    if (failure what = check_start_up(placed, plan))
        return what;
    if (!plan.adds_code())
        return {};
    // The copy comes first for two reasons: the KERNAL test below reads the vector at $A000 from
    // U3, which the copy may fill, and code already in U3 would make the copy see a written chip
    // and do nothing.
    copy_ocean_banks(placed, plan, sink);
    // This only warns; the code is added all the same.
    if (!kernal_starts(placed.images(), plan))
        sink.warn({warning_kind::no_cbm80, {}});
    // The shared code stays unchanged: the bank to show and the mode value are set in a copy.
    std::array<unsigned char, startup_code_size> code = startup_code;
    code[startup_bank_at] = (unsigned char)plan.shift;
    code[startup_mode_at] = plan.sixteen_k ? mode_16k : mode_8k;
    placed.add(chip::u3, std::int64_t(startup_code_at), code.data(), std::int64_t(code.size()));
    return {};
}

start_verdict start_of(const byte_placer& placed, const start_up_plan& plan)
{
    // A kind that gets code but was placed in another layout was converted without it, so the
    // bytes at U3 $1FFC are not read as a vector.
    if (plan.adds_code() && placed.layout().by != arrangement::whole_banks)
        return no_easyflash_vector(kind_name(plan));
    return check_start(placed.images(), placed.written(chip::u4), placed.written(chip::u3));
}

start_up_outcome judge_start_up(const placed_cartridge& placed, const chip_images& images, const start_up_plan& plan,
                                const failure& refusal)
{
    start_up_outcome outcome;
    outcome.plan = plan;
    outcome.refusal = refusal;
    // placed.start must already hold the verdict on the finished chips. An earlier refusal is
    // kept; only without one does a failed start become the refusal.
    if (!refusal && !placed.start.starts())
        outcome.refusal = failure{failure_kind::start_up_vector};
    // The order matters: a refusal outweighs the rest, and the KERNAL test applies only to plans
    // that add code.
    if (outcome.refusal)
        outcome.what = start_up_outcome::result::refused;
    else if (!plan.adds_code())
        outcome.what = start_up_outcome::result::places_shown;
    else if (!kernal_starts(images, plan))
        outcome.what = start_up_outcome::result::kernal_misses;
    else
        outcome.what = start_up_outcome::result::adds_code;
    return outcome;
}

std::string start_up_line(const start_up_plan& plan)
{
    if (!plan.adds_code())
        return "No start-up code added: an EasyFlash starts this kind of cartridge from its own reset vector.";
    // For a normal 8K cartridge this gives "Start-up code added: normal 8K cartridge, moved to
    // bank 1, started in 8K mode."; an Ocean one, with shift 0, has no part about moving.
    return std::string("Start-up code added: ") + kind_name(plan) + ", "
        + (plan.shift == 1 ? "moved to bank 1, " : "") + "started in " + mode_name(plan) + " mode.";
}
