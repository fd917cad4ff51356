// The listing's start line and its line on -s, against what the chips do,
// for random cartridges of every kind that -s is about (from a fixed seed):
// the listing says an EasyFlash starts a cartridge exactly when a boot of
// its converted chips on the test-side C64 runs the cartridge's own code,
// and it offers -s exactly when -s succeeds, else gives -s's refusal in its
// words. Images that -s writes start: a normal or Ocean cartridge through
// the KERNAL in its mode, an Ultimax one, placed where the board shows it,
// from its own vector.

#include <algorithm>
#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "case_table.h"
#include "console_texts.h"
#include "crt_model.h"
#include "first_code.h"
#include "menu_fit.h"
#include "program_runner.h"
#include "startup_cartridges.h"
#include "startup_texts.h"

namespace {

using namespace startup_test;

std::string without_returns(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// `-m` takes a normal cartridge exactly when its kind and shape let it in
// and its own start works; an 8K or 16K one that the KERNAL would not start
// (as the images of -s show on the test-side C64) goes in with -s's warning.
void agree_with_the_menu(const cartridge& cart, const fs::path& dir, std::optional<bool> s_boots)
{
    const bool both_inactive = cart.exrom != 0 && cart.game != 0;
    if (both_inactive)
        return;
    const program_result menu = run_program(dir, {"cart.crt", "-m", "menu"});
    const std::string output = without_returns(menu.output);
    EXPECT_EQ(menu.status == 0, c64::menu_takes(cart.hardware_type, cart.exrom, cart.game, cart.packets)) << output;
    const bool warned = output.find(texts::no_cbm80_warning) != std::string::npos;
    if (menu.status == 0 && cart.exrom == 0 && s_boots) {
        EXPECT_EQ(warned, !*s_boots) << output;
    }
    fs::remove(dir / "menu_U4.bin");
    fs::remove(dir / "menu_U3.bin");
}

// A random cartridge: a kind, one to three packets of the shapes that the
// kinds use and some that -s refuses, data whose ROMH end often holds a
// vector into ROML or ROMH, and the byte there sometimes erased.
cartridge random_cartridge(std::mt19937& random)
{
    const cartridge kinds[] = {{crt::easyflash, 1, 0, {}}, {normal_type, 1, 0, {}}, {normal_type, 0, 1, {}},
                               {normal_type, 0, 0, {}},    {ocean_type, 0, 0, {}},  {ocean_type, 0, 1, {}}};
    cartridge cart = kinds[random() % std::size(kinds)];
    const unsigned loads[] = {0x8000, 0x8000, 0xA000, 0xA000, 0xE000, 0xE000, 0xF000, 0x9000, 0x8010};
    const std::size_t sizes[] = {0x1000, 0x2000, 0x2000, 0x2000, 0x4000};
    const unsigned vectors[] = {0xE000, 0xE000, 0xE001, 0xF000, 0xFFF0, 0x8000, 0x9FFF, 0xA000, 0x0801};
    const std::size_t count = 1 + random() % 3;
    for (unsigned n = 0; n < count; ++n) {
        // Often ROMH of bank 0 first, where an EasyFlash finds its vector.
        const bool romh_first = n == 0 && random() % 3 != 0;
        const unsigned load = romh_first ? (random() % 2 == 0 ? 0xE000 : 0xF000) : loads[random() % std::size(loads)];
        const bool small = load >= 0x9000 && load != 0xA000 && load != 0xE000;
        const std::size_t size = romh_first || small ? (load == 0xF000 ? 0x1000 : 0x2000) : sizes[random() % std::size(sizes)];
        const bool roml = (load >> 8) == 0x80;
        const unsigned bank = romh_first ? 0 : random() % 8 == 0 ? 63 : roml && random() % 2 == 0 ? 0 : 2 * n;
        bytes data(size);
        for (unsigned char& byte : data)
            byte = (unsigned char)random();
        // A vector where a plain conversion puts U3 $1FFC, or where the
        // board shows $FFFC in Ultimax mode, or at the data's end.
        const std::size_t plain_at = 0x1FFC - std::min<std::size_t>(0x1FFC, bank * size);
        const std::size_t ends[] = {plain_at, plain_at, 0xFFFC - std::min<std::size_t>(0xFFFC, load), size - 4};
        const std::size_t at = romh_first ? 0xFFFC - load : ends[random() % std::size(ends)];
        if ((romh_first || random() % 5 != 0) && at + 1 < size) {
            const unsigned vector = vectors[random() % std::size(vectors)];
            data[at] = (unsigned char)vector;
            data[at + 1] = (unsigned char)(vector >> 8);
        }
        if (random() % 6 == 0)
            data[0] = data[1] = 0xFF;
        cart.packets.push_back({bank, load, data});
    }
    return cart;
}

crt::bytes file_bytes(const fs::path& file)
{
    const std::string contents = read_file(file);
    return crt::bytes(contents.begin(), contents.end());
}

void agree_with_the_board_and_with_s(const unsigned& seed)
{
    std::mt19937 random(seed);
    for (int n = 0; n < 12; ++n) {
        const cartridge cart = random_cartridge(random);
        const crt::bytes file = cart.file();
        SCOPED_TRACE("cartridge " + std::to_string(n) + ": type " + std::to_string(cart.hardware_type) + ", EXROM "
                     + std::to_string(cart.exrom) + ", GAME " + std::to_string(cart.game) + ", "
                     + std::to_string(cart.packets.size()) + " packets");
        temp_dir dir;
        write_file(dir.path() / "cart.crt", file);
        const program_result listing = run_program(dir.path(), {"cart.crt", "-l"});
        if (listing.status != 0)
            continue;  // no start line: the walk did not convert
        const std::string listed = without_returns(listing.output);
        const program_result plain = run_program(dir.path(), {"cart.crt"});
        ASSERT_EQ(plain.status, 0);
        const crt::bytes u4 = file_bytes(dir.path() / "cart_U4.bin"), u3 = file_bytes(dir.path() / "cart_U3.bin");
        const crt::chips walk = crt::expected_chips(file);
        const bool kernal_kind = cart.exrom == 0;
        const c64::cartridge_mode own_mode = cart.game == 0 ? c64::cartridge_mode::sixteen_k : c64::cartridge_mode::eight_k;

        const bool listed_as_starting = listed.find("an EasyFlash starts this cartridge.") != std::string::npos;
        const bool boots = kernal_kind ? c64::kernal_starts_in(u4, u3, own_mode)
                                       : c64::runs_own_code(u4, u3, walk.u4_written, walk.u3_written);
        EXPECT_EQ(listed_as_starting, boots) << listed;

        fs::remove(dir.path() / "cart_U4.bin");
        fs::remove(dir.path() / "cart_U3.bin");
        const program_result with_s = run_program(dir.path(), {"cart.crt", "-s"});
        const std::string s_output = without_returns(with_s.output);
        const crt::bytes s_u4 = file_bytes(dir.path() / "cart_U4.bin"), s_u3 = file_bytes(dir.path() / "cart_U3.bin");
        const bool s_boots = with_s.status == 0 && kernal_kind && c64::kernal_starts_in(s_u4, s_u3, own_mode)
            && c64::kernal_runs_cartridge(s_u4, s_u3);
        if (cart.hardware_type == normal_type)
            agree_with_the_menu(cart, dir.path(), with_s.status == 0 ? std::optional<bool>(s_boots) : std::nullopt);
        if (kernal_kind) {
            const bool offered = listed.find("With -s, romtwine adds start-up code") != std::string::npos;
            const bool misses = listed.find("With -s: no CBM80 at $8004") != std::string::npos;
            EXPECT_EQ(offered || misses, with_s.status == 0) << listed << s_output;
            if (with_s.status == 0) {
                EXPECT_EQ(offered, s_boots) << listed << "the KERNAL's start of the images of -s";
                EXPECT_EQ(misses, s_output.find(texts::no_cbm80_warning) != std::string::npos) << s_output;
            } else {
                EXPECT_NE(listed.find(texts::start_up_refused(s_output.substr(s_output.rfind('\a')))), std::string::npos)
                    << listed << s_output;
            }
            continue;
        }
        // Left as it is: -s succeeds exactly when the chips it places start.
        c64::chip_bytes shown_u4{walk.u4, walk.u4_written}, shown_u3{walk.u3, walk.u3_written};
        if (cart.hardware_type == normal_type) {
            shown_u4 = shown_u3 = {};
            if (!c64::place_as_shown(cart.packets, shown_u4, shown_u3)) {
                EXPECT_NE(with_s.status, 0) << s_output;
                continue;
            }
        }
        const bool shown_boots = c64::runs_own_code(shown_u4.image, shown_u3.image, shown_u4.written, shown_u3.written);
        EXPECT_EQ(with_s.status == 0, shown_boots) << s_output;
        // The listing offers -s where the plain conversion does not start and -s does.
        const bool placed_line = listed.find("With -s, romtwine places its packets") != std::string::npos;
        if (cart.hardware_type == normal_type) {
            EXPECT_EQ(placed_line, !listed_as_starting && with_s.status == 0) << listed << s_output;
        }
        if (with_s.status == 0) {
            EXPECT_TRUE(s_u4 == shown_u4.image) << "U4 is not where the board shows it";
            EXPECT_TRUE(s_u3 == shown_u3.image) << "U3 is not where the board shows it";
        }
    }
}

std::vector<table_case<unsigned>> seeds()
{
    std::vector<table_case<unsigned>> cases;
    for (unsigned seed = 1; seed <= 8; ++seed)
        cases.push_back({"seed " + std::to_string(seed), [seed] { return seed; }});
    return cases;
}

const bool registered = register_cases<unsigned>("random_cartridges", "agree_with_the_board_and_with_s", seeds(),
                                                 agree_with_the_board_and_with_s);

}  // namespace
