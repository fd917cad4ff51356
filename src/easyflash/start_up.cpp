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
    return {};
}

start_up_plan plan_start_up(const cartridge_header& header)
{
    switch (kind_of(header)) {
    case cartridge_kind::easyflash: return {start_up_kind::easyflash, false, 0};
    case cartridge_kind::ultimax: return {start_up_kind::ultimax, false, 0};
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
    if (placed.written(chip::u3).any(code_at, code_at + std::int64_t(startup_code_size)))
        return {failure_kind::start_up_place};
    return {};
}

failure add_start_up(byte_placer& placed, const start_up_plan& plan, diagnostics& sink)
{
    if (failure what = check_start_up(placed, plan))
        return what;
    if (!plan.adds_code())
        return {};
    if (!kernal_finds_cartridge(placed.images().u4 + plan.shift * bank_size))
        sink.warn({warning_kind::no_cbm80, {}});
    std::array<unsigned char, startup_code_size> code = startup_code;
    code[startup_bank_at] = (unsigned char)plan.shift;
    code[startup_mode_at] = plan.sixteen_k ? mode_16k : mode_8k;
    placed.add(chip::u3, std::int64_t(startup_code_at), code.data(), std::int64_t(code.size()));
    return {};
}

std::string start_up_line(const start_up_plan& plan)
{
    if (!plan.adds_code())
        return "No start-up code added: an EasyFlash starts this kind of cartridge from its own reset vector.";
    return std::string("Start-up code added: ") + kind_name(plan) + ", "
        + (plan.shift == 1 ? "moved to bank 1, " : "") + "started in " + mode_name(plan) + " mode.";
}
