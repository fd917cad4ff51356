// The menu cartridge's fixed code booted on the test-side C64, from
// images that the test-side composer lays out: the screen after power-on,
// the selection after each key, RESTORE, each kind of entry started,
// RUN/STOP at power-on and at the menu, and images of one entry. The checks take any pair of images,
// so the program's own output runs through the same ones.

#include <gtest/gtest.h>

#include <functional>

#include "case_table.h"
#include "crt_builder.h"
#include "menu_checks.h"

namespace {

using menu_check::down;
using menu_check::plan;
using menu_check::home;
using menu_check::left;
using menu_check::right;
using menu_check::up;
using menu_image::entry;
using menu_image::kind;
using c64::bytes;

// The layout the KERNAL expects at $8000: cold start and warm start address, both $8009 with the
// low byte first, then "CBM80" with the top bit set in its three letters. The table is nine bytes
// long, so $8009 is the first byte after it and execution begins in the pattern that follows.
const bytes cbm80 = {0x09, 0x80, 0x09, 0x80, 0xC3, 0xC2, 0xCD, 0x38, 0x30};

// Works on its own copy of the data and overwrites bytes in place, so the size stays that of a
// full chip bank. The header must fit: at + header.size() may not exceed data.size(), since
// nothing here checks it. The tightest use is two bytes at 0x1FFC of 0x2000.
bytes with_header(bytes data, std::size_t at, const bytes& header)
{
    std::copy(header.begin(), header.end(), data.begin() + std::ptrdiff_t(at));
    return data;
}

// Only the first of the three byte fields is filled, the 8 KiB seen at $8000; the second chip's
// half and the program file stay empty.
entry cartridge_8k(const std::string& name, unsigned seed)
{
    return {name, kind::cartridge_8k, with_header(crt::pattern(0x2000, seed), 0, cbm80), {}, {}};
}

// The second half is patterned with seed + 1, so the two chips hold different bytes and a swap of
// them cannot pass unnoticed. A caller that wants distinct entries has to step its seeds by two,
// as one_of_each does with 1, 3, 5 and so on.
entry cartridge_16k(const std::string& name, unsigned seed)
{
    return {name, kind::cartridge_16k, with_header(crt::pattern(0x2000, seed), 0, cbm80), crt::pattern(0x2000, seed + 1), {}};
}

// Its reset vector at $FFFC points to $E000.
entry ultimax(const std::string& name, unsigned seed, bool with_roml)
{
    // ROMH appears at $E000 in Ultimax mode, so offset 0x1FFC is the CPU's $FFFC. The other
    // patterned bytes, the rest of the vector page included, are left as they are.
    bytes romh = with_header(crt::pattern(0x2000, seed), 0x1FFC, {0x00, 0xE0});
    if (with_roml)
        return {name, kind::ultimax, crt::pattern(0x2000, seed + 1), romh, {}};
    // Without ROML the entry needs a kind of its own as well as an empty first field.
    return {name, kind::ultimax_romh, {}, romh, {}};
}

// Builds a program file: two bytes of load address, then `size` bytes of content. `size` does not
// count the address, so the file is size + 2 bytes long. At $0801 it must be at least 12, the
// length of the BASIC line; a smaller one would wrap the unsigned subtraction below.
entry program(const std::string& name, std::uint16_t load, std::size_t size, unsigned seed)
{
    bytes file = {(unsigned char)(load & 0xFF), (unsigned char)(load >> 8)};
    if (load == 0x0801) {
        // In order: the link to the next line ($080B), line number 10, the SYS token, the digits
        // "2061", the end of the line, and a zero link that ends the program. These 12 bytes fill
        // $0801 to $080C, so the body starts at $080D, which is 2061; a change of length here
        // needs a new SYS address.
        const bytes line = {0x0B, 0x08, 0x0A, 0x00, 0x9E, 0x32, 0x30, 0x36, 0x31, 0x00, 0x00, 0x00};  // 10 SYS2061
        file.insert(file.end(), line.begin(), line.end());
    }
    // The body fills what the BASIC line leaves. For 300 bytes at $0801 the file already holds 2 +
    // 12 = 14 bytes, so 300 - 12 = 288 remain; at any other address nothing is taken off.
    const bytes body = crt::pattern(size - (file.size() - 2), seed);
    file.insert(file.end(), body.begin(), body.end());
    return {name, kind::program, {}, {}, file};
}

// A tool that ends with RTS.
entry tool(const std::string& name, std::uint16_t load)
{
    // After the load address come INC $D020, which changes the border colour, and RTS. The code
    // contains no absolute reference to itself, so it runs at whatever address it is loaded to.
    return {name, kind::program, {}, {}, {(unsigned char)(load & 0xFF), (unsigned char)(load >> 8), 0xEE, 0x20, 0xD0, 0x60}};
}

// One of each kind: the cartridges in banks 1-4, the programs after them,
// the last one through several banks and under both ROMs' addresses.
std::vector<entry> one_of_each()
{
    // The list is not in the menu's order. Sorted by name it becomes 16K, 24 KIB, 8K, BASIC!,
    // MACHINE CODE, ULTIMAX @ E000, ULTIMAX BOTH, and the indices 0 to 6 in the cases below refer
    // to that order. Renaming an entry can therefore shift them.
    return {cartridge_8k("8K GAME", 1),
            cartridge_16k("16K: [TOOL]", 3),
            ultimax("ULTIMAX BOTH", 5, true),
            ultimax("ULTIMAX @ E000", 7, false),
            program("BASIC!", 0x0801, 300, 9),
            program("MACHINE CODE", 0xC000, 200, 11),
            program("24 KIB AT $6000", 0x6000, 0x6000, 13)};
}

// Sorts before describing, so that an expected index counts rows as the menu shows them and not as
// the test lists them.
std::vector<menu_check::shown_entry> shown(const std::vector<entry>& entries)
{
    return menu_check::shown_entries(menu_image::in_menu_order(entries));
}

// Entries of names ENTRY 001 to ENTRY `count`, in that order.
std::vector<entry> many(std::size_t count)
{
    std::vector<entry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        // Padding to three digits makes the order by name equal the order by number: 10 becomes
        // "010" and follows "009", where a bare "10" would come before "2". It holds up to 999; a
        // fourth digit would make 3 - number.size() wrap.
        std::string number = std::to_string(i + 1);
        entries.push_back(program("ENTRY " + std::string(3 - number.size(), '0') + number, 0xC000, 1, unsigned(i)));
    }
    return entries;
}

// Names for finding by their first letter or digit; in the menu's order
// 1942, APPLE, AVOCADO, BANANA, BLUEBERRY, CHERRY.
std::vector<entry> fruit()
{
    std::vector<entry> entries;
    for (const char* name : {"BANANA", "CHERRY", "APPLE", "1942", "BLUEBERRY", "AVOCADO"})
        entries.push_back(program(name, 0xC000, 1, 1));
    return entries;
}

// A chord is the set of keys held down together; the outer list is the presses one after another.
// This makes `times` separate presses, not one long one.
std::vector<std::vector<c64::key>> repeated(std::vector<c64::key> chord, std::size_t times)
{
    return std::vector<std::vector<c64::key>>(times, chord);
}

// The presses of `b` follow those of `a`, which is taken by value so the caller's list stays
// unchanged.
std::vector<std::vector<c64::key>> joined(std::vector<std::vector<c64::key>> a, const std::vector<std::vector<c64::key>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<c64::key> letter(char c)
{
    return {c64::keys::of(c)};
}

// The selection after keys on a menu of these entries.
std::string selection(const std::vector<entry>& entries, const menu_check::key_plan& keys, std::size_t expected)
{
    // Image and expectation come from the same entries and the same title, so they cannot drift
    // apart.
    const menu_image::images images = menu_image::compose("SELECT", entries);
    return menu_check::selects(images.u4, images.u3, "SELECT", shown(entries), keys, expected);
}

// A count of 7 stands for the mixed menu of one_of_each, and other counts give numbered entries. A
// case that wants seven numbered ones has to pass many(7) to the overload above.
std::string selection(std::size_t count, const menu_check::key_plan& keys, std::size_t expected)
{
    return selection(count == 7 ? one_of_each() : many(count), keys, expected);
}

// Entry `index` of the menu's order started.
std::string started(const std::vector<entry>& entries, std::size_t index)
{
    // `index` counts in the menu's order and has to be below the number of entries; it is used
    // both to choose the row and to look up the entry expected to run.
    const menu_image::images images = menu_image::compose("START", entries);
    return menu_check::starts(images.u4, images.u3, entries.size(), index, menu_image::in_menu_order(entries)[index]);
}

// The check is kept as a function so that images are composed and the C64 is run only when the
// test itself runs, not while the table is being built. It returns an empty text on success and
// otherwise the reason for the failure.
struct menu_case {
    const char* name;
    std::function<std::string()> check;
};

// One RESTORE at the given time, combined with ordinary key presses. The cases expect the
// selection to move to 1 afterwards, which proves that the menu still reads keys and has not
// merely kept its picture.
menu_check::key_plan restore_then(double restore_ms, const std::vector<std::vector<c64::key>>& chords)
{
    menu_check::key_plan keys = plan(chords, 1100);
    keys.restore_ms = {restore_ms};
    return keys;
}

// Expected indices count from 0, and a screen has 20 rows. CRSR RIGHT adds 20 and stops at the
// last entry: six presses on 120 entries would reach 120 and give 119, thirteen on 255 would reach
// 260 and give 254. CRSR LEFT from there gives 234.
const std::vector<menu_case> menu_cases = {
    {"power-on shows the title and every entry with its kind, the first selected",
     [] {
         const menu_image::images images = menu_image::compose("MY GAMES", one_of_each());
         return menu_check::shows_menu(images.u4, images.u3, "MY GAMES", shown(one_of_each()));
     }},
    {"the menu is up 50 ms after power-on, with 255 entries and long names too",
     [] {
         std::vector<entry> entries = many(255);
         // Just the first 20 names are lengthened, as many as the screen has rows. The addition
         // follows the number, so the order by name does not change.
         for (std::size_t i = 0; i < 20; ++i)
             entries[i].name += " AND A NAME OF 32 CHARS";  // 32 characters
         const menu_image::images images = menu_image::compose("MY GAMES", entries);
         return menu_check::shows_menu(images.u4, images.u3, "MY GAMES", shown(entries), 50);
     }},
    {"the display is on 15 ms after power-on, with 255 entries too",
     [] {
         // The run has no keys and simply ends at 15 ms; the state at that moment is what counts.
         // Bit 4 of the VIC register $11 ($D011) switches the display on.
         const menu_image::images images = menu_image::compose("FAST", many(255));
         c64::run_setup setup;
         setup.max_ms = 15;
         const c64::run_result run = c64::power_on(images.u4, images.u3, setup);
         return run.state.vic_register(0x11) & 0x10 ? std::string() : std::string("the display is off at 15 ms");
     }},
    {"power-on with more entries than rows shows the first 20 and says so", [] { return selection(40, plan({}), 0); }},
    {"names of 32 characters and the C64's own signs",
     [] {
         // Lengths at the edges: exactly 32 characters, and 16 and 17 on either side of the 16
         // bytes that a directory entry has for a name. The codes of backslash, ^ and _ are shown
         // by the C64 as pound sign, up arrow and left arrow.
         std::vector<entry> entries = {program("A NAME OF THIRTY-TWO CHARACTERS!", 0xC000, 1, 1),
                                       program("\\ POUND ^ UP _ LEFT", 0xC000, 1, 2),
                                       program("SIXTEEN CHARS 16", 0xC000, 1, 3),
                                       program("SEVENTEEN CHARS 1", 0xC000, 1, 4)};
         return selection(entries, plan({down()}), 1);
     }},
    {"CRSR DOWN selects the next", [] { return selection(7, plan({down()}), 1); }},
    {"CRSR UP at the first stays", [] { return selection(7, plan({up()}), 0); }},
    {"CRSR DOWN at the last stays", [] { return selection(7, plan(repeated(down(), 8)), 6); }},
    {"down down up", [] { return selection(7, plan({down(), down(), up()}), 1); }},
    {"the right SHIFT makes CRSR UP too",
     [] { return selection(7, plan({down(), down(), {c64::keys::right_shift, c64::keys::crsr_down}}), 1); }},
    {"a key held 390 ms counts once", [] { return selection(7, plan({down()}, 1000, 390), 1); }},
    {"a key held 60 ms counts once, the next 240 ms after its release", [] { return selection(7, plan(repeated(down(), 3), 1000, 60, 240), 3); }},
    // Counted once, then again 500 ms after it went down and every 100 ms
    // until its release: at 500, 600, 700, 800 and 900 ms.
    {"a key held 950 ms repeats", [] { return selection(40, plan({down()}, 1000, 950), 1 + 5); }},
    {"down past the last row scrolls", [] { return selection(40, plan(repeated(down(), 21)), 21); }},
    {"up past the first row scrolls back",
     [] { return selection(40, plan(joined(repeated(down(), 21), repeated(up(), 21))), 0); }},
    {"CRSR RIGHT selects one screen on", [] { return selection(120, plan({right()}), 20); }},
    {"CRSR RIGHT from a middle row keeps its row", [] { return selection(120, plan({down(), down(), down(), right()}), 23); }},
    {"CRSR RIGHT near the end selects the last", [] { return selection(120, plan(repeated(right(), 6)), 119); }},
    {"CRSR RIGHT on a short menu selects the last", [] { return selection(7, plan({right()}), 6); }},
    {"CRSR LEFT selects one screen back", [] { return selection(120, plan(joined(repeated(right(), 3), {left()})), 40); }},
    {"CRSR LEFT near the start selects the first", [] { return selection(120, plan({down(), down(), left()}), 0); }},
    {"CRSR RIGHT to the last of 255 entries", [] { return selection(255, plan(repeated(right(), 13)), 254); }},
    {"CRSR LEFT from the last of 255 entries", [] { return selection(255, plan(joined(repeated(right(), 13), {left()})), 234); }},
    {"HOME at the first stays", [] { return selection(7, plan({home()}), 0); }},
    {"HOME selects the first", [] { return selection(120, plan({right(), right(), down(), home()}), 0); }},
    {"a letter selects the next entry that begins with it", [] { return selection(fruit(), plan({letter('B')}), 3); }},
    {"the same letter again the one after", [] { return selection(fruit(), plan({letter('B'), letter('B')}), 4); }},
    {"and then round to the first again",
     [] { return selection(fruit(), plan({letter('B'), letter('B'), letter('B')}), 3); }},
    {"a letter goes round past the last", [] { return selection(fruit(), plan({letter('C'), letter('A')}), 1); }},
    {"a digit finds too", [] { return selection(fruit(), plan({letter('C'), letter('1')}), 0); }},
    {"a letter that only the selected name begins with changes nothing",
     [] { return selection(fruit(), plan({letter('C'), letter('C')}), 5); }},
    {"a letter that no name begins with changes nothing", [] { return selection(fruit(), plan({down(), letter('Z')}), 1); }},
    // Counted, then at 500, 600 and 700 ms: APPLE, AVOCADO, APPLE, AVOCADO.
    {"a letter held repeats", [] { return selection(fruit(), plan({letter('A')}, 1000, 750), 2); }},
    {"RESTORE at the menu leaves it working", [] { return selection(7, restore_then(1000, {down()}), 1); }},
    {"RESTORE as the menu starts leaves it working", [] { return selection(7, restore_then(0.05, {down()}), 1); }},
    {"RESTORE while the boot code runs leaves it working", [] { return selection(7, restore_then(0.001, {down()}), 1); }},
    {"8K cartridge starts", [] { return started(one_of_each(), 2); }},
    {"16K cartridge starts", [] { return started(one_of_each(), 0); }},
    {"Ultimax cartridge with ROML and ROMH starts", [] { return started(one_of_each(), 6); }},
    {"Ultimax cartridge with ROMH only starts", [] { return started(one_of_each(), 5); }},
    {"program at 0801 runs", [] { return started(one_of_each(), 3); }},
    {"program at C000 starts at its load address as SYS does", [] { return started(one_of_each(), 4); }},
    {"program through banks and under the ROMs starts", [] { return started(one_of_each(), 1); }},
    {"a tool at C000 that ends with RTS returns to READY",
     [] {
         std::vector<entry> entries = one_of_each();
         // WEDGE sorts after both ULTIMAX names, so it is last in the menu as well as in the list.
         // That is why index 7 and entries.back() mean the same entry.
         entries.push_back(tool("WEDGE", 0xC000));
         const menu_image::images images = menu_image::compose("TOOLS", entries);
         return menu_check::returns_to_ready(images.u4, images.u3, entries.size(), 7, entries.back());
     }},
    {"a tool alone returns to READY",
     [] {
         // With a single entry the index is 0 of 1, and the load address is in plain RAM below the
         // ROMs.
         const std::vector<entry> entries = {tool("WEDGE", 0x1000)};
         const menu_image::images images = menu_image::compose("TOOLS", entries);
         return menu_check::returns_to_ready(images.u4, images.u3, 1, 0, entries[0]);
     }},
    {"F1 starts as RETURN does",
     [] {
         const std::vector<entry> entries = one_of_each();
         const menu_image::images images = menu_image::compose("F1", entries);
         c64::run_setup setup;
         // No cursor key comes first, so F1 acts on the first row, which in the menu's order is
         // the 16K cartridge.
         setup.keys = plan({{c64::keys::f1}}).keys;
         setup.max_ms = 3000;
         // Both conditions are needed: a bank other than 0 alone could also be seen while code in
         // RAM has switched banks, and execution outside RAM alone would already match before any
         // switch.
         setup.stop = [](const c64::machine& m, std::uint16_t pc) { return m.bank() != 0 && m.at(pc) != c64::source::ram; };
         const c64::run_result run = c64::power_on(images.u4, images.u3, setup);
         // A run that reaches 3000 ms without stopping fails, and so does one that stops in
         // another cartridge mode, which would mean that a different entry was started.
         return run.end == c64::run_end::stopped && run.state.mode() == c64::cartridge_mode::sixteen_k
                    ? std::string()
                    : std::string("F1 did not start the 16K cartridge: ") + c64::describe(run.end) + " " + run.fault;
     }},
    {"RUN/STOP at power-on starts plain BASIC",
     [] {
         const menu_image::images images = menu_image::compose("STOP", one_of_each());
         return menu_check::run_stop_starts_basic(images.u4, images.u3);
     }},
    {"RUN/STOP at the menu starts plain BASIC",
     [] {
         const menu_image::images images = menu_image::compose("STOP", one_of_each());
         // The last argument moves the key press from power-on to the running menu; the images are
         // the same as in the case before.
         return menu_check::run_stop_starts_basic(images.u4, images.u3, true);
     }},
    {"one 8K cartridge starts at once", [] { return started({cartridge_8k("ALONE", 21)}, 0); }},
    {"one Ultimax cartridge starts at once", [] { return started({ultimax("ALONE", 23, false)}, 0); }},
    {"one program at 0801 runs at once", [] { return started({program("ALONE", 0x0801, 1000, 25)}, 0); }},
    {"one program of 0801-CFFF runs within a second", [] { return started({program("ALL RAM", 0x0801, 0xD000 - 0x0801, 27)}, 0); }},
};

void on_the_c64(const menu_case& c)
{
    EXPECT_EQ(c.check(), "");
}

// Initialising this constant registers the cases before the tests run. It has to stay below
// menu_cases: within a file such objects are initialised in order of definition, and further up
// the table would still be empty.
const bool registered = register_named<menu_case>("cases/menu_boot", "on_the_c64", menu_cases, on_the_c64);

}  // namespace
