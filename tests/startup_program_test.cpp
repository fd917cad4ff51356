// Start-up code (-s) as a user meets it: each case builds its cartridge in
// a fresh directory, runs the program there with standard input at its
// end, and checks the exact console bytes, the exit status and the files
// left. The chip images expected are composed here from the rule: each
// packet of cartridge bank k in EasyFlash bank k + shift in whole 8 KiB
// banks, then the start-up code in U3 bank 0 at $1F00 (the test-side
// c64::startup_images).

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "chip_sizes.h"
#include "cli_table.h"
#include "console_texts.h"
#include "crt_builder.h"
#include "crt_model.h"
#include "easyflash_images.h"
#include "expected_files.h"
#include "program_runner.h"
#include "startup_cartridges.h"
#include "startup_texts.h"
#include "walk_texts.h"

namespace {

using namespace startup_test;
using texts::start_up_kind;

// A case of the black-box table, with the setup and the images of a
// cartridge with start-up code.
using start_case = cli_case;

const std::string game = "game.crt";
const bytes old_u4 = {'o', 'l', 'd', ' ', 'U', '4'};
const bytes old_u3 = {'o', 'l', 'd', ' ', 'U', '3'};

setup_step writes(const cartridge& cart, bool with_old_images = false)
{
    const bytes file = cart.file();
    return [=](const fs::path& dir) {
        write_file(dir / game, file);
        if (with_old_images) {
            write_file(dir / "game_U4.bin", old_u4);
            write_file(dir / "game_U3.bin", old_u3);
        }
    };
}

// The header's warning: hardware types other than 32 and 33.
std::string header_warning(const cartridge& cart)
{
    return cart.hardware_type == crt::easyflash || cart.hardware_type == crt::easyflash + 1 ? ""
                                                                                            : texts::hardware_warning;
}

std::vector<expected_file> images(bytes u4, bytes u3, bool padded)
{
    if (padded) {
        u4.resize(chip_size, 0xFF);
        u3.resize(chip_size, 0xFF);
    }
    return {{"game_U4.bin", u4}, {"game_U3.bin", u3}};
}

const std::vector<expected_file> empty_images = chip_outputs("game", left::empty);
const std::vector<expected_file> old_images = {{"game_U4.bin", old_u4}, {"game_U3.bin", old_u3}};
const std::vector<expected_file> no_images = chip_outputs("game", left::absent);

// A normal cartridge moves to bank 1 and starts in 8K mode, or in 16K mode
// when its GAME line is active too; an Ocean one stays at bank 0, in the
// mode its GAME line gives.
struct plan {
    start_up_kind kind;
    unsigned shift;
    bool sixteen_k;
};

plan plan_of(const cartridge& cart)
{
    const bool sixteen_k = cart.game == 0;
    if (cart.hardware_type == ocean_type)
        return {start_up_kind::ocean, 0, sixteen_k};
    return {sixteen_k ? start_up_kind::normal_16k : start_up_kind::normal_8k, 1, sixteen_k};
}

// The run that adds start-up code: the images, a warning where the KERNAL
// would find no "CBM80" at $8004 of the cartridge's first bank, the line
// that says what was added.
start_case adds(const cartridge& cart, std::vector<std::string> switches = {"-s"}, bool padded = false)
{
    const plan p = plan_of(cart);
    bool shown_twice = p.kind == start_up_kind::ocean && p.sixteen_k, cut = false;
    for (const packet& each : cart.packets) {
        shown_twice = shown_twice && each.load == 0x8000 && each.data.size() <= bank_size;
        cut = cut || (each.bank == 0 && each.data.size() > 0x1F00);
    }
    const c64::chip_images made = c64::startup_images(cart.packets, p.shift, p.sixteen_k ? 0x07 : 0x06, shown_twice);
    const bool starts = crt::kernal_runs(made.u4, made.u3, p.shift * bank_size, p.sixteen_k);
    std::vector<std::string> arguments = {game};
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    return {writes(cart), arguments,
            texts::start(game) + header_warning(cart) + (shown_twice && cut ? texts::ocean_copy_cut : "")
                + (starts ? "" : texts::no_cbm80_warning)
                + texts::start_up_added(p.kind, p.sixteen_k) + texts::done(),
            0, images(made.u4, made.u3, padded)};
}

// Converted as without -s (as the test-side walk has it), and with `line`
// just before the closing text.
start_case converts(const cartridge& cart, std::vector<std::string> switches, bool padded = false,
                    const std::string& line = "")
{
    const crt::chips walk = crt::expected_chips(cart.file());
    std::vector<std::string> arguments = {game};
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    return {writes(cart), arguments, texts::start(game) + header_warning(cart) + line + texts::done(), 0,
            images(walk.u4, walk.u3, padded)};
}

// Ultimax and EasyFlash cartridges: converted as without -s, and a line says so.
start_case starts_itself(const cartridge& cart, std::vector<std::string> switches = {"-s"}, bool padded = false)
{
    return converts(cart, switches, padded, texts::no_start_up_code);
}

// Refused after the header check, before any output is made: the images
// of an earlier run stay as they were.
start_case refused(const cartridge& cart, std::vector<std::string> switches = {"-s"})
{
    std::vector<std::string> arguments = {game};
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    return {writes(cart, true), arguments,
            texts::start(game) + header_warning(cart) + texts::kind_refused(cart.hardware_type, cart.exrom, cart.game),
            32, old_images};
}

// Failed once the outputs were made: they are left empty.
start_case fails(const cartridge& cart, const std::string& failure, int status,
                 std::vector<std::string> switches = {"-s"})
{
    std::vector<std::string> arguments = {game};
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    return {writes(cart, true), arguments, texts::start(game) + header_warning(cart) + failure, status,
            empty_images};
}

// The offset of packet `index`'s "CHIP" in the cartridge's file.
std::size_t offset_of(const cartridge& cart, std::size_t index)
{
    std::size_t at = 64;
    for (std::size_t i = 0; i < index; ++i)
        at += 16 + cart.packets[i].data.size();
    return at;
}

// ROMH data whose reset vector at $FFFC (its offset $1FFC, or the offset
// given for less than 8 KiB) points to its first byte, an opcode.
bytes romh_code(std::size_t size = 0x2000, unsigned load = 0xE000)
{
    bytes data = bank_data(size, 11);
    data[0] = 0x78;  // SEI
    std::size_t vector_at = 0xFFFC - load;
    data.at(vector_at) = (unsigned char)load;
    data.at(vector_at + 1) = (unsigned char)(load >> 8);
    return data;
}

const cartridge eight_k = normal_8k();
const cartridge sixteen_k = normal_16k();
const cartridge ultimax = {normal_type, 1, 0, {bank_packet(0), {0, 0xE000, romh_code()}}};
const cartridge easyflash = {crt::easyflash, 1, 0,
                             banks(0, 3) + std::vector<packet>{{0, 0xA000, romh_code()}} + banks(1, 3, 0xA000)};

// Every spelling and order of the switches is read in-process
// (command_line_test.cpp); here a few runs of each.
void add_switch_cases(cli_cases& cases)
{
    for (std::string s : {"-s", "/S", "--start"})
        cases.push_back({"switch " + s, [=] { return adds(eight_k, {s}); }});
    // Off Windows a word longer than two characters that starts with '/' is a path.
    cases.push_back({"switch /start", [] { return adds(eight_k, {"/start"}, false); }, platform::windows_only});
    cases.push_back({"no switch /start", [] { return converts(eight_k, {"/start"}, false, ""); },
                     platform::posix_only});
    cases.push_back({"ignored --Start", [] { return converts(eight_k, {"--Start"}); }});
    cases.push_back({"switch /Start", [] { return adds(eight_k, {"/Start"}, false); }, platform::windows_only});

    // A padding switch after -s, or -s after a padding switch: both.
    cases.push_back({"-s then -p", [] { return adds(eight_k, {"-s", "-p"}, true); }});
    cases.push_back({"--pad then /S", [] { return adds(eight_k, {"--pad", "/S"}, true); }});
    // A third word that is no switch is ignored; one that does not go with
    // the second refuses the run, the old images left as they were.
    cases.push_back({"-s then x.crt", [] { return adds(eight_k, {"-s", "x.crt"}); }});
    cases.push_back({"-p then -x", [] { return converts(eight_k, {"-p", "-x"}, true); }});
    for (const std::vector<std::string>& apart :
         {std::vector<std::string>{"-s", "-l"}, {"-l", "-s"}, {"-s", "-j"}, {"-s", "-s"}}) {
        const std::string given = apart[0] + " " + apart[1];
        cases.push_back({"-s refused with " + given, [=] {
                             return start_case{writes(eight_k, true), {game, apart[0], apart[1]},
                                               texts::switches_apart(given), 1,
                                               {{"game_U4.bin", old_u4}, {"game_U3.bin", old_u3}}};
                         }});
    }
}

void add_kind_cases(cli_cases& cases)
{
    cases.push_back({"normal 8K", [] { return adds(eight_k); }});
    cases.push_back({"normal 8K, GAME byte 7 is an inactive line", [] {
                         return adds({normal_type, 0, 7, {bank_packet(0)}});
                     }});
    cases.push_back({"normal 8K of 4 KiB", [] { return adds(normal_8k({bank_packet(0, 0x8000, 0x1000)})); }});
    cases.push_back({"normal 16K in one packet", [] { return adds(sixteen_k); }});
    cases.push_back({"normal 16K in two packets", [] {
                         return adds(normal_16k({bank_packet(0), bank_packet(0, 0xA000)}));
                     }});
    cases.push_back({"normal 16K, ROMH packet first", [] {
                         return adds(normal_16k({bank_packet(0, 0xA000), bank_packet(0)}));
                     }});
    cases.push_back({"normal 16K with a ROMH packet at $E000", [] {
                         return adds(normal_16k({bank_packet(0), bank_packet(0, 0xE000)}));
                     }});
    cases.push_back({"normal 16K padded", [] { return adds(sixteen_k, {"-s", "-p"}, true); }});
    cases.push_back({"Ocean 64K in 16K mode", [] { return adds(ocean(banks(0, 7))); }});
    cases.push_back({"Ocean 64K in 8K mode", [] { return adds(ocean(banks(0, 7), false)); }});
    cases.push_back({"Ocean 256K at $8000 and $A000", [] { return adds(ocean(banks(0, 15) + banks(16, 31, 0xA000))); }});
    cases.push_back({"Ocean 512K", [] { return adds(ocean(banks(0, 63), false)); }});
    cases.push_back({"Ocean with 16K packets", [] {
                         return adds(ocean({bank_packet(0), bank_packet(1, 0x8000, 0x4000),
                              bank_packet(2, 0x8000, 0x4000)}));
                     }});
    cases.push_back({"Ocean with a $E000 packet at bank 1", [] {
                         return adds(ocean({bank_packet(0), bank_packet(1, 0xE000)}));
                     }});
    // The code's place is $1F00-$1FFF of U3 bank 0: the bytes below it stay the cartridge's.
    cases.push_back({"Ocean whose ROMH bank 0 ends below $1F00", [] {
                         return adds(ocean({bank_packet(0), bank_packet(0, 0xA000, 0x1F00)}));
                     }});
    cases.push_back({"Ocean padded", [] { return adds(ocean(banks(0, 7)), {"--start", "--pad"}, true); }});

    cases.push_back({"Ultimax", [] { return starts_itself(ultimax); }});
    cases.push_back({"Ultimax with GAME active and EXROM byte 2", [] {
                         return starts_itself({normal_type, 2, 0, ultimax.packets});
                     }});
    cases.push_back({"EasyFlash", [] { return starts_itself(easyflash); }});
    cases.push_back({"EasyFlash with both lines active", [] {
                         return starts_itself({crt::easyflash, 0, 0, easyflash.packets});
                     }});
    // Its packets are not checked as for start-up code.
    cases.push_back({"EasyFlash with a packet at $9000", [] {
                         return starts_itself({crt::easyflash, 1, 0, {bank_packet(0), bank_packet(2, 0x9000, 0x1000),
                                                                      {0, 0xA000, romh_code()}}});
                     }});
    cases.push_back({"EasyFlash padded", [] { return starts_itself(easyflash, {"-p", "-s"}, true); }});
    cases.push_back({"Ultimax padded", [] { return starts_itself(ultimax, {"-s", "--pad"}, true); }});
}

// An Ultimax cartridge lands where an EasyFlash shows it in Ultimax mode:
// ROML at U4 load - $8000, ROMH at U3 load - $E000, a 16 KiB packet at
// $8000 in ROML and then ROMH of its bank.
start_case shown(const std::vector<packet>& packets, const std::map<std::size_t, bytes>& u4,
                 const std::map<std::size_t, bytes>& u3)
{
    auto image = [](const std::map<std::size_t, bytes>& placed) {
        bytes chip;
        for (const auto& [at, data] : placed) {
            chip.resize(std::max(chip.size(), at + data.size()), 0xFF);
            std::copy(data.begin(), data.end(), chip.begin() + long(at));
        }
        return chip;
    };
    const cartridge cart = {normal_type, 1, 0, packets};
    return {writes(cart), {game, "-s"}, texts::start(game) + header_warning(cart) + texts::no_start_up_code + texts::done(),
            0, images(image(u4), image(u3), false)};
}

void add_ultimax_cases(cli_cases& cases)
{
    cases.push_back({"Ultimax of 4 KiB at $F000", [] {
                         const bytes top = romh_code(0x1000, 0xF000);
                         return shown({{0, 0xF000, top}}, {}, {{0x1000, top}});
                     }});
    cases.push_back({"Ultimax of 4 KiB at $F000 and ROML at $9000", [] {
                         const bytes top = romh_code(0x1000, 0xF000);
                         return shown({{0, 0x9000, bank_data(0x1000, 3)}, {0, 0xF000, top}},
                                      {{0x1000, bank_data(0x1000, 3)}}, {{0x1000, top}});
                     }});
    cases.push_back({"Ultimax of 16 KiB at $8000", [] {
                         bytes both = bank_data(0x4000, 5);
                         both[0x2000] = 0x78;  // SEI at $E000, where its vector points
                         both[0x3FFC] = 0x00, both[0x3FFD] = 0xE0;
                         return shown({{0, 0x8000, both}}, {{0, bytes(both.begin(), both.begin() + 0x2000)}},
                                      {{0, bytes(both.begin() + 0x2000, both.end())}});
                     }});
    cases.push_back({"Ultimax with a packet at $A000", [] {
                         const cartridge cart = {normal_type, 1, 0, {{0, 0xE000, romh_code()}, {0, 0xA000, bank_data(0x2000, 6)}}};
                         return fails(cart, texts::not_one_bank(offset_of(cart, 1), 0xA000, 0x2000), 32);
                     }});
    cases.push_back({"Ultimax with 8 KiB at $F000", [] {
                         return fails({normal_type, 1, 0, {{0, 0xF000, bank_data(0x2000, 6)}}},
                                      texts::not_one_bank(64, 0xF000, 0x2000), 32);
                     }});
    cases.push_back({"Ultimax with 4097 bytes at $9000", [] {
                         const cartridge cart = {normal_type, 1, 0, {{0, 0xE000, romh_code()}, {0, 0x9000, bank_data(0x1001, 6)}}};
                         return fails(cart, texts::not_one_bank(offset_of(cart, 1), 0x9000, 0x1001), 32);
                     }});
    // Left as it is, a cartridge must start from its own reset vector.
    cases.push_back({"Ultimax of 4 KiB at $E000 has no vector", [] {
                         return fails({normal_type, 1, 0, {{0, 0xE000, bank_data(0x1000, 7)}}}, texts::vector_refused(), 32);
                     }});
    cases.push_back({"Ultimax whose vector points at $FF", [] {
                         bytes erased_target = romh_code();
                         erased_target[0] = 0xFF;
                         return fails({normal_type, 1, 0, {{0, 0xE000, erased_target}}}, texts::vector_refused(), 32);
                     }});
    cases.push_back({"EasyFlash that does not start", [] {
                         return fails({crt::easyflash, 1, 0, banks(0, 3) + banks(0, 3, 0xA000)}, texts::vector_refused(), 32,
                                      {"-s", "-p"});
                     }});
}

void add_refusal_cases(cli_cases& cases)
{
    cases.push_back({"hardware type 1", [] { return refused({1, 0, 0, {bank_packet(0)}}); }});
    cases.push_back({"hardware type 33", [] { return refused({33, 1, 0, {bank_packet(0)}}); }});
    cases.push_back({"normal with both lines inactive", [] { return refused({normal_type, 1, 1, {bank_packet(0)}}); }});
    cases.push_back({"normal with EXROM byte 2 and GAME byte 255", [] {
                         return refused({normal_type, 2, 255, {bank_packet(0)}});
                     }});
    cases.push_back({"Ocean with EXROM inactive", [] { return refused({ocean_type, 1, 0, banks(0, 3)}); }});
    cases.push_back({"Ocean with both lines inactive", [] { return refused({ocean_type, 1, 1, banks(0, 3)}); }});
    // The hardware type is the whole 16-bit field.
    cases.push_back({"hardware type 256", [] { return refused({256, 0, 1, {bank_packet(0)}}); }});
    cases.push_back({"hardware type 261", [] { return refused({261, 0, 0, banks(0, 3)}); }});
    cases.push_back({"hardware type 288", [] { return refused({288, 1, 0, {bank_packet(0)}}); }});
    cases.push_back({"hardware type 1 with -s -p", [] { return refused({1, 0, 0, {bank_packet(0)}}, {"-s", "-p"}); }});
    cases.push_back({"hardware type 1 with -p -s", [] { return refused({1, 0, 0, {bank_packet(0)}}, {"-p", "-s"}); }});
    cases.push_back({"hardware type 1 makes no images", [] {
                         start_case fresh = refused({1, 0, 0, {bank_packet(0)}});
                         fresh.setup = writes({1, 0, 0, {bank_packet(0)}});
                         fresh.files = no_images;
                         return fresh;
                     }});
}

void add_packet_cases(cli_cases& cases)
{
    auto not_one_bank = [&](const std::string& name, const cartridge& cart, std::size_t index) {
        const packet& p = cart.packets[index];
        cases.push_back({name, [=] {
                             return fails(cart, texts::not_one_bank(offset_of(cart, index), p.load, p.data.size()), 32);
                         }});
    };
    not_one_bank("a packet at $9000", normal_8k({bank_packet(0, 0x9000, 0x1000)}), 0);
    not_one_bank("a packet at $8001", normal_8k({bank_packet(0, 0x8001, 0x1000)}), 0);
    not_one_bank("a packet at $C000", ocean({bank_packet(0), bank_packet(1, 0xC000)}), 1);
    not_one_bank("a packet at $8000 of 16385 bytes", normal_16k({bank_packet(0, 0x8000, 0x4001)}), 0);
    not_one_bank("a packet at $A000 of 8193 bytes", normal_16k({bank_packet(0), bank_packet(0, 0xA000, 0x2001)}), 1);
    not_one_bank("a packet at $E000 of 8193 bytes", ocean({bank_packet(0), bank_packet(1, 0xE000, 0x2001)}), 1);
    // Checked before the fit: a packet at bank 64 that no bank holds either.
    not_one_bank("a packet at $9000 at bank 64", normal_8k({bank_packet(0), bank_packet(64, 0x9000, 0x1000)}), 1);
    not_one_bank("a packet at $A000 of 8193 bytes with -s -p",
                 normal_16k({bank_packet(0), bank_packet(0, 0xA000, 0x2001)}), 1);
    amend<cli_case>(cases.back(), [](cli_case& c) { c.arguments.push_back("-p"); });

    // Checked after the length field.
    cartridge short_field = normal_8k({bank_packet(0), bank_packet(1, 0x9000, 0x1000)});
    short_field.packets[1].total_length = 16 + 0x1000 - 1;
    cases.push_back({"a packet at $9000 longer than its length field", [=] {
                         return fails(short_field,
                                      texts::too_long(std::int64_t(offset_of(short_field, 1)), 16 + 0x1000 - 1), 16);
                     }});

    // The fit counts whole banks from the cartridge's bank moved by the shift.
    cases.push_back({"normal 8K at bank 62 fits", [] { return adds(normal_8k({bank_packet(0), bank_packet(62)})); }});
    cases.push_back({"normal 16K at bank 62 fits", [] {
                         return adds(normal_16k({bank_packet(0, 0x8000, 0x4000), bank_packet(62, 0x8000, 0x4000)}));
                     }});
    cases.push_back({"Ocean at bank 63 fits", [] { return adds(ocean({bank_packet(0), bank_packet(63, 0xA000)})); }});
    auto too_far = [&](const std::string& name, const cartridge& cart, std::size_t index, int bank) {
        const packet& p = cart.packets[index];
        cases.push_back({name, [=] {
                             return fails(cart,
                                          texts::does_not_fit(std::int64_t(offset_of(cart, index)), bank,
                                                int(p.data.size())), 16);
                         }});
    };
    too_far("normal 8K at bank 63 is bank 64", normal_8k({bank_packet(0), bank_packet(63)}), 1, 64);
    too_far("normal 16K at bank 63 is bank 64", normal_16k({bank_packet(0), bank_packet(63, 0x8000, 0x4000)}), 1, 64);
    too_far("normal 16K ROMH at bank 63 is bank 64", normal_16k({bank_packet(0), bank_packet(63, 0xA000)}), 1, 64);
    too_far("Ocean at bank 64", ocean({bank_packet(0), bank_packet(64)}), 1, 64);
    too_far("normal at bank 65535 is bank 65536", normal_8k({bank_packet(0), bank_packet(65535)}), 1, 65536);
    // 100 x 4 KiB fits the chip, 101 whole banks do not.
    const cartridge small_banks = normal_8k({bank_packet(0, 0x8000, 0x1000), bank_packet(100, 0x8000, 0x1000)});
    cases.push_back({"4 KiB at bank 100 without -s", [=] { return converts(small_banks, {}); }});
    too_far("4 KiB at bank 100 is bank 101", small_banks, 1, 101);

    // Two packets that write other bytes where -s puts them: the ROMH half
    // of a 16 KiB packet and a ROMH packet of the same bank.
    cases.push_back({"normal 16K whose ROMH is written twice otherwise", [] {
                         const cartridge twice = normal_16k({bank_packet(0, 0x8000, 0x4000), bank_packet(0, 0xA000)});
                         return fails(twice, texts::conflict(std::int64_t(offset_of(twice, 1)), false, 0x2000, 64), 8);
                     }});
    cases.push_back({"normal 16K whose ROMH is written twice alike", [] {
                         const packet whole = bank_packet(0, 0x8000, 0x4000);
                         return adds(normal_16k({whole, {0, 0xA000, bytes(whole.data.begin() + 0x2000, whole.data.end())}}));
                     }});

    cases.push_back({"a packet cut short", [] { return fails(eight_k, texts::cut_short(64), 16); }});
    amend<cli_case>(cases.back(), [](cli_case& c) {
        c.setup = [](const fs::path& dir) {
            writes(eight_k, true)(dir);
            const bytes file = eight_k.file();
            write_file(dir / game, bytes(file.begin(), file.end() - 100));
        };
    });
}

void add_code_place_cases(cli_cases& cases)
{
    auto taken = [&](const std::string& name, const cartridge& cart, std::vector<std::string> switches = {"-s"}) {
        cases.push_back({name, [=] { return fails(cart, texts::code_place_taken(), 32, switches); }});
    };
    taken("Ocean with a ROMH packet at bank 0", ocean({bank_packet(0), bank_packet(0, 0xA000)}));
    taken("Ocean with a $E000 packet at bank 0", ocean({bank_packet(0), bank_packet(0, 0xE000)}, false));
    taken("Ocean with a 16K packet at bank 0", ocean({bank_packet(0, 0x8000, 0x4000), bank_packet(1)}));
    taken("Ocean whose ROMH bank 0 reaches $1F00", ocean({bank_packet(0), bank_packet(0, 0xA000, 0x1F01)}));
    cartridge erased = ocean({bank_packet(0), {0, 0xA000, bytes(0x2000, 0xFF)}});
    taken("Ocean writing $FF at ROMH bank 0", erased);
    taken("Ocean with a ROMH packet at bank 0, padded", ocean({bank_packet(0), bank_packet(0, 0xA000)}), {"-s", "-p"});
}

void add_cbm80_cases(cli_cases& cases)
{
    cases.push_back({"normal 8K without CBM80", [] { return adds(normal_8k({{0, 0x8000, bank_data(0x2000, 9)}})); }});
    bytes almost = bank_data(0x2000, 9, true);
    almost[8] = 0x31;
    cases.push_back({"normal 8K with CBM81", [=] { return adds(normal_8k({{0, 0x8000, almost}})); }});
    // Only the cartridge's bank 0 counts, at the bank it was moved to.
    cases.push_back({"normal 8K whose bank 1 is signed", [] {
                         return adds(normal_8k({{1, 0x8000, bank_data(0x2000, 9, true)}}));
                     }});
    cases.push_back({"Ocean whose bank 1 is signed", [] {
                         return adds(ocean({{0, 0x8000, bank_data(0x2000, 9)}, {1, 0x8000, bank_data(0x2000, 10, true)}}));
                     }});
    cases.push_back({"normal 16K with CBM80 in its ROMH half", [] {
                         return adds(normal_16k({{0, 0x8000, bank_data(0x2000, 9)}, {0, 0xA000, bank_data(0x2000, 9, true)}}));
                     }});
    cases.push_back({"normal 8K without CBM80, padded", [] {
                         return adds(normal_8k({{0, 0x8000, bank_data(0x2000, 9)}}), {"-p", "-s"}, true);
                     }});
}

// `romtwine game.crt -l`: the listing with the start line given, and after
// it, for a kind that gets start-up code, the offer of -s or the refusal
// that -s would print (`line`).
start_case listed_as(const cartridge& cart, const std::string& start, const std::string& line)
{
    const crt::chips walk = crt::expected_chips(cart.file());
    return {writes(cart), {game, "-l"},
            texts::listing_rows(game, walk) + texts::totals(walk) + texts::bank_map(walk.packets) + "\n" + start + "\n"
                + line + texts::done(),
            0, no_images};
}

// The start line of a cartridge that the KERNAL starts in its own mode.
std::string no_easyflash_vector(const cartridge& cart)
{
    const std::string kind = cart.hardware_type == ocean_type ? "Ocean cartridge"
        : cart.game == 0                                     ? "normal 16K cartridge"
                                                             : "normal 8K cartridge";
    return "Start: " + kind + ", no EasyFlash reset vector: an EasyFlash will not start this cartridge.";
}

// A kind that gets start-up code: the offer of -s, in 16K mode or 8K.
start_case listed(const cartridge& cart, bool offered_16k)
{
    return listed_as(cart, no_easyflash_vector(cart), texts::start_up_offered(offered_16k));
}

// One that -s would refuse with the failure's text.
start_case listed_refused(const cartridge& cart, const std::string& failure)
{
    return listed_as(cart, no_easyflash_vector(cart), texts::start_up_refused(failure));
}

// Another kind: the start line as the test-side check has it, and nothing after it.
start_case listed_other(const cartridge& cart)
{
    return listed_as(cart, texts::start_line(crt::expected_chips(cart.file())), "");
}

// An Ultimax cartridge that the plain conversion leaves unstarted and -s
// places where the board shows it: the line on -s says it starts then.
start_case listed_shown(const cartridge& cart)
{
    return listed_as(cart, texts::start_line(crt::expected_chips(cart.file())),
                     "With -s, romtwine places its packets where an EasyFlash shows them, and an EasyFlash starts it.\n");
}

// ROMH data of a normal cartridge whose last bytes point to a written byte of ROML.
bytes romh_ending_in_a_vector()
{
    bytes romh = bank_data(0x2000, 4);
    romh[0x1FFC] = 0x09, romh[0x1FFD] = 0x80;
    return romh;
}

void add_listing_cases(cli_cases& cases)
{
    cases.push_back({"listing normal 8K", [] { return listed(eight_k, false); }});
    cases.push_back({"listing normal 16K", [] { return listed(sixteen_k, true); }});
    cases.push_back({"listing Ocean in 16K mode", [] { return listed(ocean(banks(0, 3)), true); }});
    cases.push_back({"listing Ocean in 8K mode", [] { return listed(ocean(banks(0, 3), false), false); }});
    cases.push_back({"listing EasyFlash", [] {
                         return listed_as(easyflash, "Start: reset vector $E000, in U3 bank 0: an EasyFlash starts this cartridge.",
                                          "");
                     }});
    cases.push_back({"listing Ultimax", [] { return listed_other(ultimax); }});
    cases.push_back({"listing Ultimax of 4 KiB at $F000", [] {
                         return listed_shown({normal_type, 1, 0, {{0, 0xF000, romh_code(0x1000, 0xF000)}}});
                     }});
    cases.push_back({"listing Ultimax of EXROM byte 2", [] {
                         return listed_shown({normal_type, 2, 0, {{0, 0xF000, romh_code(0x1000, 0xF000)}}});
                     }});
    cases.push_back({"listing Ultimax whose vector points to a blank byte", [] {
                         bytes romh = bank_data(0x2000, 4);
                         romh[0x1FFC] = 0x00, romh[0x1FFD] = 0x90;
                         return listed_as({normal_type, 1, 0, {{0, 0xE000, romh}}},
                                          "Start: reset vector $9000 points to a blank byte: an EasyFlash will not start "
                                          "this cartridge.",
                                          texts::start_up_refused(texts::vector_refused()));
                     }});
    cases.push_back({"listing normal 8K without CBM80", [] {
                         return listed_as(normal_8k({{0, 0x8000, bank_data(0x2000, 9)}}),
                                          no_easyflash_vector(normal_8k()),
                                          "With -s: no CBM80 at $8004: the KERNAL will not start this cartridge.\n");
                     }});
    cases.push_back({"listing hardware type 1", [] { return listed_other({1, 0, 0, {bank_packet(0)}}); }});
    cases.push_back({"listing Ocean with EXROM inactive", [] { return listed_other({ocean_type, 1, 0, banks(0, 3)}); }});

    // What a normal or Ocean cartridge's ROMH ends in is its own data, never
    // a vector for an EasyFlash: one that points to a written byte of ROML,
    // $FF bytes, and a 16 KiB packet that ends in a vector.
    cases.push_back({"listing normal 16K whose ROMH ends in a vector", [] {
                         return listed(normal_16k({bank_packet(0), {0, 0xA000, romh_ending_in_a_vector()}}), true);
                     }});
    cases.push_back({"listing normal 16K whose ROMH ends in $FF", [] {
                         bytes erased_end = bank_data(0x2000, 4);
                         std::fill(erased_end.begin() + 0x1F00, erased_end.end(), 0xFF);
                         return listed(normal_16k({bank_packet(0), {0, 0xA000, erased_end}}), true);
                     }});
    cases.push_back({"listing normal 16K in one packet ending in a vector", [] {
                         return listed(normal_16k({{0, 0x8000, bank_data(0x2000, 1, true) + romh_ending_in_a_vector()}}), true);
                     }});

    // Where -s would refuse the file, the listing says why, in -s's words.
    cases.push_back({"listing normal 8K with a packet at $9000", [] {
                         return listed_refused(normal_8k({bank_packet(0), bank_packet(1, 0x9000, 0x1000)}),
                                               texts::not_one_bank(64 + 16 + 0x2000, 0x9000, 0x1000));
                     }});
    cases.push_back({"listing Ocean whose ROMH bank 0 takes the code's place", [] {
                         return listed_refused(ocean({bank_packet(0), {0, 0xA000, romh_ending_in_a_vector()}}),
                                               texts::code_place_taken());
                     }});
    cases.push_back({"listing Ocean with a 16 KiB packet", [] {
                         return listed_refused(ocean({bank_packet(0, 0x8000, 0x4000), bank_packet(2)}), texts::code_place_taken());
                     }});
    cases.push_back({"listing a 24 KiB packet", [] {
                         return listed_refused(normal_16k({bank_packet(0, 0x8000, 0x6000)}),
                                               texts::not_one_bank(64, 0x8000, 0x6000));
                     }});
    cases.push_back({"listing a packet at $8010", [] {
                         return listed_refused(normal_8k({bank_packet(0, 0x8010)}), texts::not_one_bank(64, 0x8010, 0x2000));
                     }});
    cases.push_back({"listing a 16 KiB packet at $A000", [] {
                         return listed_refused(normal_16k({bank_packet(0), bank_packet(0, 0xA000, 0x4000)}),
                                               texts::not_one_bank(64 + 16 + 0x2000, 0xA000, 0x4000));
                     }});
    cases.push_back({"listing an 8K cartridge in bank 63", [] {
                         return listed_refused(normal_8k({bank_packet(63)}), texts::does_not_fit(64, 64, 0x2000));
                     }});
    cases.push_back({"listing a ROMH half that -s would write twice otherwise", [] {
                         const cartridge twice = normal_16k({bank_packet(0, 0x8000, 0x4000), bank_packet(0, 0xA000)});
                         return listed_refused(twice, texts::conflict(std::int64_t(offset_of(twice, 1)), false, 0x2000, 64));
                     }});
}

cli_cases all_cases()
{
    cli_cases cases;
    add_switch_cases(cases);
    add_kind_cases(cases);
    add_refusal_cases(cases);
    add_packet_cases(cases);
    add_code_place_cases(cases);
    add_ultimax_cases(cases);
    add_cbm80_cases(cases);
    add_listing_cases(cases);
    return cases;
}

const bool registered = register_cli_table("start_up_run", all_cases());

// The images that -s writes join into an EasyFlash cartridge that starts
// by itself: `romtwine game.crt -j` reads game_U4.bin and game_U3.bin, and
// its listing says so.
void lists_as_starting(const cartridge& cart)
{
    temp_dir dir;
    writes(cart)(dir.path());
    ASSERT_EQ(run_program(dir.path(), {game, "-s"}).status, 0);
    fs::remove(dir.path() / game);
    const std::string u4 = read_file(dir.path() / "game_U4.bin"), u3 = read_file(dir.path() / "game_U3.bin");
    const bytes joined = crt::joined(bytes(u4.begin(), u4.end()), bytes(u3.begin(), u3.end()));

    const program_result join = run_program(dir.path(), {game, "-j"});
    EXPECT_EQ(join.output, console(texts::join_start(game) + texts::joined((joined.size() - 64) / (16 + bank_size))));
    EXPECT_EQ(join.status, 0);
    EXPECT_TRUE(holds_bytes(dir.path() / game, joined));

    const program_result listing = run_program(dir.path(), {game, "-l"});
    const crt::chips walk = crt::expected_chips(joined);
    EXPECT_EQ(listing.output, console(texts::listing(game, walk)));
    EXPECT_EQ(listing.status, 0);
    EXPECT_NE(listing.output.find(console("Start: reset vector $FF")), std::string::npos);
    EXPECT_NE(listing.output.find(console(", in U3 bank 0: an EasyFlash starts this cartridge.\n")), std::string::npos);
}

const bool joins_registered = register_cases<cartridge>(
    "joined/start_up_join", "lists_as_starting",
    {{"normal 8K", [] { return eight_k; }}, {"normal 16K", [] { return sixteen_k; }},
     {"Ocean 128K", [] { return ocean(banks(0, 15)); }}},
    lists_as_starting);

}  // namespace
