// The menu cartridge's fixed code booted on the test-side C64, from
// images that the test-side composer lays out: the screen after power-on,
// the selection after keys, each kind of entry started, RUN/STOP at
// power-on and images of one entry. The checks take any pair of images,
// so the program's own output runs through the same ones.

#include <gtest/gtest.h>

#include <functional>

#include "case_table.h"
#include "crt_builder.h"
#include "menu_checks.h"

namespace {

using menu_check::down;
using menu_check::plan;
using menu_check::up;
using menu_image::entry;
using menu_image::kind;
using c64::bytes;

// Both start addresses, cold and warm, are $8009, the byte right after these nine, so a started
// cartridge runs into its pattern bytes; "CBM80" follows with the high bit set on its letters.
const bytes cbm80 = {0x09, 0x80, 0x09, 0x80, 0xC3, 0xC2, 0xCD, 0x38, 0x30};

// Overwrites bytes in place, so the length stays the same; nothing checks that `at` plus the
// header's length stays within `data`.
bytes with_header(bytes data, std::size_t at, const bytes& header)
{
    std::copy(header.begin(), header.end(), data.begin() + std::ptrdiff_t(at));
    return data;
}

entry cartridge_8k(const std::string& name, unsigned seed)
{
    return {name, kind::cartridge_8k, with_header(crt::pattern(0x2000, seed), 0, cbm80), {}, {}};
}

// ROMH takes seed + 1, so that the two halves differ and a swap of chips shows. Entries of one
// menu therefore step their seeds by two.
entry cartridge_16k(const std::string& name, unsigned seed)
{
    return {name, kind::cartridge_16k, with_header(crt::pattern(0x2000, seed), 0, cbm80), crt::pattern(0x2000, seed + 1), {}};
}

// Its reset vector at $FFFC points to $E000.
entry ultimax(const std::string& name, unsigned seed, bool with_roml)
{
    // Offset $1FFC of a bank seen at $E000 is $FFFC; the two bytes are low byte first.
    bytes romh = with_header(crt::pattern(0x2000, seed), 0x1FFC, {0x00, 0xE0});
    if (with_roml)
        return {name, kind::ultimax, crt::pattern(0x2000, seed + 1), romh, {}};
    // Without ROML the kind changes too, not only the data: the ROML field stays empty.
    return {name, kind::ultimax_romh, {}, romh, {}};
}

// `size` counts the bytes after the load address, the BASIC line included, so the file is size + 2
// bytes long.
entry program(const std::string& name, std::uint16_t load, std::size_t size, unsigned seed)
{
    bytes file = {(unsigned char)(load & 0xFF), (unsigned char)(load >> 8)};
    // A program at $0801 is run by BASIC and needs a line there. The line takes 12 bytes,
    // $0801-$080C, and its SYS goes to 2061 = $080D, the first byte of the pattern.
    if (load == 0x0801) {
        const bytes line = {0x0B, 0x08, 0x0A, 0x00, 0x9E, 0x32, 0x30, 0x36, 0x31, 0x00, 0x00, 0x00};  // 10 SYS2061
        file.insert(file.end(), line.begin(), line.end());
    }
    // Takes off what the BASIC line already used: 300 bytes at $0801 leave 300 - (14 - 2) = 288. A
    // size under 12 at $0801 would wrap around to a huge number.
    const bytes body = crt::pattern(size - (file.size() - 2), seed);
    file.insert(file.end(), body.begin(), body.end());
    return {name, kind::program, {}, {}, file};
}

// One of each kind: the cartridges in banks 1-4, the programs after them,
// the last one through several banks and under both ROMs' addresses.
std::vector<entry> one_of_each()
{
    // The cases below pick entries by their index here, 0 to 6, so a new kind belongs at the end.
    return {cartridge_8k("8K GAME", 1),
            cartridge_16k("16K: [TOOL]", 3),
            ultimax("ULTIMAX BOTH", 5, true),
            ultimax("ULTIMAX @ E000", 7, false),
            program("BASIC!", 0x0801, 300, 9),
            program("MACHINE CODE", 0xC000, 200, 11),
            program("24 KIB AT $6000", 0x6000, 0x6000, 13)};
}

std::vector<std::string> names_of(const std::vector<entry>& entries)
{
    std::vector<std::string> names;
    for (const entry& e : entries)
        names.push_back(e.name);
    return names;
}

std::vector<entry> many(std::size_t count)
{
    // One byte at $C000 is enough for an entry that is only selected; at $0801 the BASIC line
    // would not fit into that size.
    std::vector<entry> entries;
    for (std::size_t i = 0; i < count; ++i)
        entries.push_back(program("ENTRY " + std::to_string(i + 1), 0xC000, 1, unsigned(i)));
    return entries;
}

// An inner vector is one chord, keys held together; the outer one lists the presses in order.
std::vector<std::vector<c64::key>> repeated(std::vector<c64::key> chord, std::size_t times)
{
    return std::vector<std::vector<c64::key>>(times, chord);
}

std::vector<std::vector<c64::key>> joined(std::vector<std::vector<c64::key>> a, const std::vector<std::vector<c64::key>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The selection after keys on a menu of `count` entries (one of each
// kind for 7).
std::string selection(std::size_t count, const menu_check::key_plan& keys, std::size_t expected)
{
    // A count of 7 gives the mixed menu, so the two sizes in use, 7 and 40, also differ in the
    // kinds they hold.
    const std::vector<entry> entries = count == 7 ? one_of_each() : many(count);
    const menu_image::images images = menu_image::compose("SELECT", entries);
    return menu_check::selects(images.u4, images.u3, "SELECT", names_of(entries), keys, expected);
}

// Lays out the whole list and starts one of it; the same index chooses the entry to reach and the
// contents to compare with.
std::string started(const std::vector<entry>& entries, std::size_t index)
{
    const menu_image::images images = menu_image::compose("START", entries);
    return menu_check::starts(images.u4, images.u3, entries.size(), index, entries[index]);
}

// The check returns an empty string on success and otherwise what went wrong. It is a function so
// that composing and running wait until the test itself runs.
struct menu_case {
    const char* name;
    std::function<std::string()> check;
};

// Selections count from 0: 21 presses of CRSR DOWN among 40 names end at 21, the 22nd name, while
// 8 presses among 7 names stop at 6.
const std::vector<menu_case> menu_cases = {
    {"power-on shows the title and every name, the first selected",
     [] {
         const menu_image::images images = menu_image::compose("MY GAMES", one_of_each());
         return menu_check::shows_menu(images.u4, images.u3, "MY GAMES", names_of(one_of_each()));
     }},
    {"power-on with more names than lines shows the first ones", [] { return selection(40, plan({}), 0); }},
    {"CRSR DOWN selects the next", [] { return selection(7, plan({down()}), 1); }},
    {"CRSR UP at the first stays", [] { return selection(7, plan({up()}), 0); }},
    {"CRSR DOWN at the last stays", [] { return selection(7, plan(repeated(down(), 8)), 6); }},
    {"down down up", [] { return selection(7, plan({down(), down(), up()}), 1); }},
    {"the right SHIFT makes CRSR UP too",
     [] { return selection(7, plan({down(), down(), {c64::keys::right_shift, c64::keys::crsr_down}}), 1); }},
    {"a key held 390 ms counts once", [] { return selection(7, plan({down()}, 1000, 390), 1); }},
    {"a key held 60 ms counts once, the next 240 ms after its release", [] { return selection(7, plan(repeated(down(), 3), 1000, 60, 240), 3); }},
    {"down past the last line scrolls", [] { return selection(40, plan(repeated(down(), 21)), 21); }},
    {"up past the first line scrolls back",
     [] { return selection(40, plan(joined(repeated(down(), 21), repeated(up(), 21))), 0); }},
    {"8K cartridge starts", [] { return started(one_of_each(), 0); }},
    {"16K cartridge starts", [] { return started(one_of_each(), 1); }},
    {"Ultimax cartridge with ROML and ROMH starts", [] { return started(one_of_each(), 2); }},
    {"Ultimax cartridge with ROMH only starts", [] { return started(one_of_each(), 3); }},
    {"program at 0801 runs", [] { return started(one_of_each(), 4); }},
    {"program at C000 starts at its load address", [] { return started(one_of_each(), 5); }},
    {"program through banks and under the ROMs starts", [] { return started(one_of_each(), 6); }},
    {"F1 starts as RETURN does",
     [] {
         const std::vector<entry> entries = one_of_each();
         const menu_image::images images = menu_image::compose("F1", entries);
         c64::run_setup setup;
         // One step down selects entry 1, the 16K cartridge, so the mode checked at the end also
         // tells it from the 8K entry where the selection began.
         setup.keys = plan({down(), {c64::keys::f1}}).keys;
         // Bounds the run when F1 does nothing: it then ends for another reason than the stop
         // condition, and the message names that reason.
         setup.max_ms = 3000;
         // Both halves are needed: code in RAM may have switched the bank already without having
         // started the cartridge, and ROM code also runs while bank 0 is in place.
         setup.stop = [](const c64::machine& m, std::uint16_t pc) { return m.bank() != 0 && m.at(pc) != c64::source::ram; };
         const c64::run_result run = c64::power_on(images.u4, images.u3, setup);
         return run.end == c64::run_end::stopped && run.state.mode() == c64::cartridge_mode::sixteen_k
                    ? std::string()
                    : std::string("F1 did not start the 16K cartridge: ") + c64::describe(run.end) + " " + run.fault;
     }},
    {"RUN/STOP at power-on starts plain BASIC",
     [] {
         const menu_image::images images = menu_image::compose("STOP", one_of_each());
         return menu_check::run_stop_starts_basic(images.u4, images.u3);
     }},
    {"one 8K cartridge starts at once", [] { return started({cartridge_8k("ALONE", 21)}, 0); }},
    {"one Ultimax cartridge starts at once", [] { return started({ultimax("ALONE", 23, false)}, 0); }},
    {"one program at 0801 runs at once", [] { return started({program("ALONE", 0x0801, 1000, 25)}, 0); }},
    {"one program of 0801-CFFF runs within a second", [] { return started({program("ALL RAM", 0x0801, 0xD000 - 0x0801, 27)}, 0); }},
};

// Comparing with the empty string puts the check's own explanation into the failure message.
void on_the_c64(const menu_case& c)
{
    EXPECT_EQ(c.check(), "");
}

// Setting this constant registers the tests before main runs. It must stay below `menu_cases`,
// because constants of one file are set in the order they are written.
const bool registered = register_named<menu_case>("cases/menu_boot", "on_the_c64", menu_cases, on_the_c64);

}  // namespace
