// One cartridge with a menu of several files (-m), as a user meets it: the
// files built in a fresh folder, the program run there, and the exact
// console bytes, the status and the chip images checked against the layout
// that EasyFlash menus read (tests/support/menu_images.h): cartridges in
// whole banks from bank 1, programs streamed through the banks' 16 KiB, the
// directory and the name block in U3 bank 0. Every file that cannot go in
// ends the run with status 32 before any output is created or changed.

#include <cctype>
#include <functional>

#include <gtest/gtest.h>

#include "case_table.h"
#include "chip_sizes.h"
#include "cli_table.h"
#include "console_texts.h"
#include "crt_builder.h"
#include "crt_model.h"
#include "menu_checks.h"
#include "menu_images.h"
#include "startup_cartridges.h"
#include "walk_texts.h"

namespace {

using crt::bytes;
using crt::packet;
using crt::operator+;
using crt::operator+=;
using menu_side::entry;

// ---- Files of a menu ----

const bytes cbm80 = {0x09, 0x80, 0x09, 0x80, 0xC3, 0xC2, 0xCD, 0x38, 0x30};

// Lays `start` over the bytes from `at` on and leaves the length as it was. The copy does not grow
// the vector, so `at` plus the length of `start` must stay within `data`; the callers put nine
// bytes at 0 or two at a vector's offset.
bytes starting_with(bytes data, std::size_t at, const bytes& start)
{
    std::copy(start.begin(), start.end(), data.begin() + long(at));
    return data;
}

// A ROM at $8000 that the KERNAL starts: CBM80 at $8004.
bytes kernal_rom(std::size_t size, unsigned seed)
{
    // The first four bytes of cbm80 are two vectors, both $8009. That is the byte right after the
    // nine laid down here, so a start runs into the pattern itself.
    return starting_with(crt::pattern(size, seed), 0, cbm80);
}

// An Ultimax ROMH of `size` bytes up to $FFFF whose reset vector points at its first byte.
bytes ultimax_romh(std::size_t size, unsigned seed)
{
    // The ROM ends at $FFFF, so its size gives its first address: 4096 bytes start at $10000 -
    // $1000 = $F000, 8192 bytes at $E000.
    unsigned start = 0x10000 - unsigned(size);
    // Offset size - 4 is $FFFC whatever the size. The address goes in low byte first, so a 4 KiB
    // ROM gets 00 F0 at offset $0FFC.
    bytes rom = starting_with(crt::pattern(size, seed), size - 4, {(unsigned char)start, (unsigned char)(start >> 8)});
    rom[0] = 0x78;  // SEI: no blank byte where it starts
    return rom;
}

// The names are the only thing that varies: two calls give the same ROM bytes, which lets one file
// stand for many entries in the cases that fill the banks.
entry game_8k(const std::string& file = "game.crt", const std::string& shown = "GAME")
{
    return menu_side::cartridge(file, shown, menu_side::cartridge_8k, {{0, 0x8000, kernal_rom(8192, 1)}});
}

// Both packets belong to bank 0, the lower half at $8000 and the upper at $A000. Only the lower
// one carries CBM80, because the KERNAL looks for it at $8004.
entry two_packet_16k(const std::string& file = "big.crt", const std::string& shown = "BIG")
{
    return menu_side::cartridge(file, shown, menu_side::cartridge_16k,
                                {{0, 0x8000, kernal_rom(8192, 2)}, {0, 0xA000, crt::pattern(8192, 3)}});
}

// `size` counts the program's data without the two bytes of its load address. The default of 10000
// therefore shows up as 10002 in the menu's table.
entry tool(const std::string& file = "tool.prg", const std::string& shown = "TOOL", std::size_t size = 10000)
{
    return menu_side::program_file(file, shown, 0x0801, crt::pattern(size, 4));
}

// It has bytes at $F000-$FFFF alone and nothing at $8000, yet the menu's table gives it a size of
// 8192.
entry ultimax_4k(const std::string& file = "ult4k.crt", const std::string& shown = "ULT4K")
{
    return menu_side::cartridge(file, shown, menu_side::ultimax_romh, {{0, 0xF000, ultimax_romh(4096, 5)}});
}

// Keeps the order and the repeats, so a list that holds one file 63 times names it 63 times on the
// command line.
std::vector<std::string> names_of(const std::vector<entry>& entries)
{
    std::vector<std::string> names;
    for (const entry& e : entries)
        names.push_back(e.file);
    return names;
}

// The step holds its own copy of the entries, since it is run after the caller's list may be gone.
// Entries that share a file name write the same file again, so they need the same contents.
setup_step writes_all(const std::vector<entry>& entries)
{
    return [entries](const fs::path& dir) {
        for (const entry& e : entries)
            writes(e.file, e.contents)(dir);
    };
}

// Joins file names and switches into one command line. The right side must be a real
// vector<string>, as a bare brace list cannot be an operand of +; hence the spelled-out types
// where the cases use it.
std::vector<std::string> operator+(std::vector<std::string> left, const std::vector<std::string>& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// The files written into STEM_U4.bin and STEM_U3.bin with these switches
// after the names.
cli_case builds(const std::vector<entry>& entries, const std::vector<std::string>& switches, const std::string& stem,
                const std::string& title, bool padded = false)
{
    // What is expected comes from the entries through menu_side, not from the program's own
    // output. `stem` and `title` are passed in apart from the switches, so a case states itself
    // which names the program must derive from them.
    c64::chip_images made = menu_side::images(entries, title, padded);
    return {writes_all(entries),
            names_of(entries) + switches,
            menu_side::run_text(entries, title, stem),
            0,
            {{stem + "_U4.bin", made.u4}, {stem + "_U3.bin", made.u3}}};
}

// ---- Runs that end before anything is written ----

const bytes old_output = {'o', 'l', 'd'};

// A good cartridge, then the file that the setup writes (named `bad`),
// with games_U4.bin there already: the run ends with the text, games_U4.bin
// is left as it was and games_U3.bin never made.
cli_case refused(const std::string& bad, setup_step setup, const std::string& text, int status = 32)
{
    // The good cartridge comes first on the command line, so the run has something it could have
    // built, and the untouched outputs show that one bad file holds back the whole menu.
    entry good = game_8k("a.crt");
    // The case's own setup runs last and may replace what is written before it. It may also be
    // empty, for cases that need no further file.
    setup_step all = [=](const fs::path& dir) {
        writes(good.file, good.contents)(dir);
        writes("games_U4.bin", old_output)(dir);
        if (setup)
            setup(dir);
    };
    // games_U3.bin stays last in this list, because the case with the link changes its expected
    // contents through files.back().
    return {all, {"a.crt", bad, "-m", "games"}, texts::banner() + text, status,
            {{"games_U4.bin", old_output}, {"games_U3.bin", std::nullopt}}};
}

// The end of a run whose files cannot all go in.
std::string unfit(int refused_files, int files)
{
    // `files` counts every file named before -m, the good ones too: one bad file beside a.crt
    // reads "1 of 2".
    return "\n " + std::to_string(refused_files) + " of " + std::to_string(files)
        + " files cannot go into a menu.\n Program will exit\n\n" + texts::prompt;
}

// A file's refusal as the run names it among others: without its end.
std::string among(const std::string& text)
{
    // The line break before the cut stays in. A text without those words comes back whole, because
    // find() then gives npos and substr() takes everything.
    return text.substr(0, text.find(" Program will exit"));
}

// `why` follows the file's name directly, so it has to begin with its own space. The count is 1 of
// 2 because refused() adds a.crt.
cli_case refused_file(const std::string& bad, const bytes& contents, const std::string& why)
{
    return refused(bad, writes(bad, contents), "\a\n " + bad + why + "\n" + unfit(1, 2));
}

// The hardware type and both line bytes go in as given, so this also makes the files that a menu
// must refuse, such as type 32 or EXROM 1 with GAME 1.
bytes normal(unsigned hardware_type, unsigned exrom, unsigned game, const std::vector<packet>& packets)
{
    return startup_test::cartridge{hardware_type, exrom, game, packets}.file();
}

// The load address goes in low byte first and is not part of `size`. prg(0x0800, 100) is a file of
// 102 bytes whose last byte would land at $0863.
bytes prg(unsigned load, std::size_t size)
{
    bytes file = {(unsigned char)load, (unsigned char)(load >> 8)};
    return file + crt::pattern(size, 9);
}

// The numbers are those of the refused packet, with the offset of its CHIP header counted from the
// start of the file. snprintf cuts a text that outgrows the buffer, so longer wording needs more
// room here.
std::string packet_outside(std::int64_t offset, unsigned bank, unsigned load, unsigned size)
{
    char text[160];
    std::snprintf(text, sizeof text,
                  " cannot go into a menu: its CHIP packet at offset %lld (bank %u, load $%04X, %u bytes) lies outside "
                  "what its kind of cartridge shows in bank 0.",
                  (long long)offset, bank, load, size);
    return text;
}

// `last` is the address of the last byte, not the one after it. %04X sets only a least width, so
// an end beyond 64 KiB prints with five digits, as $1000F does.
std::string program_place(unsigned load, unsigned last)
{
    char text[120];
    std::snprintf(text, sizeof text,
                  " cannot go into a menu: it would take $%04X-$%04X, and a program must lie within $0801-$CFFF.", load,
                  last);
    return text;
}

const std::string no_program = " cannot go into a menu: a program needs its load address and at least one byte.";
const std::string neither = " is neither a cartridge nor a program (.prg): it cannot go into a menu.";

// ---- The table ----

// Adds a named case to a table.
struct case_adder {
    // A reference to the caller's table, so the adder has to be used while that table is alive.
    // Through it the const call operator can still add rows.
    cli_cases& cases;
    void operator()(const std::string& name, std::function<cli_case()> make, platform where = platform::both) const
    {
        // The maker is stored and not called here: filling a table at start-up costs little, and
        // the files and images of a case are made when something calls it.
        cases.push_back({name, std::move(make), where});
    }
};

cli_cases building_cases()
{
    cli_cases cases;
    const case_adder add{cases};

    // Each way in which bytes can reach a bank appears once: one packet of 8 KiB, two of 8 KiB,
    // one of 16 KiB, both Ultimax halves, the upper one alone, and programs. The last program ends
    // exactly on the limit, $C000 + 4096 - 1 = $CFFF.
    add("every kind of entry", [] {
        std::vector<entry> all = {
            game_8k(),
            two_packet_16k(),
            menu_side::cartridge("one16k.crt", "ONE16K", menu_side::cartridge_16k, {{0, 0x8000, kernal_rom(16384, 6)}}),
            menu_side::cartridge("ult.crt", "ULT", menu_side::ultimax,
                                 {{0, 0x8000, crt::pattern(8192, 7)}, {0, 0xE000, ultimax_romh(8192, 8)}}),
            ultimax_4k(),
            tool(),
            menu_side::program_file("high.prg", "HIGH", 0xC000, crt::pattern(4096, 10)),
        };
        return builds(all, {"-m", "games"}, "games", "GAMES");
    });
    // The table is written out here instead of taken from menu_side::run_text, which also pins
    // down that helper. Rows go by name but banks by kind: GAME and ULT4K take 1 and 2, then TOOL
    // starts in 3. With 3 of the 63 banks used, 60 are free.
    add("the table as it stands", [] {
        cli_case c = builds({game_8k(), tool(), ultimax_4k()}, {"-m", "games"}, "games", "GAMES");
        c.output = texts::banner() + "Menu title: GAMES\n\n"
            "entry  name              kind                bank   size\n"
            "    1  GAME              8K cartridge           1   8192\n"
            "    2  TOOL              program at $0801       3  10002\n"
            "    3  ULT4K             Ultimax cartridge      2   8192\n"
            "\nU4 output file: \ngames_U4.bin\n\nU3 output file: \ngames_U3.bin\n\n"
            "Cartridge with a menu: 3 entries in banks 1 to 3, 60 banks free.\n"
            + texts::done();
        return c;
    });
    // With two bytes of load address each, the programs come to 10002 + 20002 + 3 + 16384 = 46391
    // bytes. That is two banks of 16384 and 13623 bytes of a third, so after the two cartridges
    // they fill banks 3 to 5 and cross bank borders on the way.
    add("programs stream across banks after the cartridges", [] {
        return builds({tool("p1.prg", "P1", 10000), game_8k(), tool("p2.prg", "P2", 20000), tool("p3.prg", "P3", 1),
                           two_packet_16k(), tool("p4.prg", "P4", 16382)},
                      {"-m", "games"}, "games", "GAMES");
    });
    // The contents decide before the ending does: a file with a cartridge's signature is not read
    // as a program with a load address.
    add("a cartridge named .prg is a cartridge", [] {
        return builds({game_8k("cart.prg", "CART"), tool()}, {"-m", "games"}, "games", "GAMES");
    });
    // An EasyFlash has 64 banks and the menu keeps bank 0, so 63 is the most that fits. The same
    // file named again takes a bank of its own each time; one more is refused in "64 banks".
    add("63 cartridges fill the chips", [] {
        std::vector<entry> all(63, game_8k("a.crt", "A"));
        return builds(all, {"-m", "full"}, "full", "FULL");
    });
    // Every spelling and order is the command line's own table's; here one
    // of each as a run.
    add("spelled --menu", [] { return builds({game_8k(), tool()}, {"--menu"}, "menu", "MENU"); });
    // The last argument asks menu_side::images for padded chips, so -p must change the images and
    // leave the names and the title as they are.
    add("padded with -p before -m", [] {
        return builds({game_8k(), tool()}, {"-p", "-m", "games"}, "games", "GAMES", true);
    });
    add("-s before -m ignored", [] { return builds({game_8k(), tool()}, {"-s", "-m", "games"}, "games", "GAMES"); });
    add("one file without a name: the names of its conversion", [] {
        return builds({tool("game.prg", "GAME")}, {"-m"}, "game", "GAME");
    });
    add("several without a name: menu in the first file's folder", [] {
        return builds({game_8k("sub/a.crt", "A"), tool("b.prg", "B")}, {"-m"}, "sub/menu", "MENU");
    });
    // The folder belongs to the output name alone: the title is made from the part after the last
    // slash, with the underscore as a space.
    add("a name with a folder", [] {
        cli_case c = builds({game_8k(), tool()}, {"-m", "out/my_games"}, "out/my_games", "MY GAMES");
        // The step made by builds() is copied out first, because the new one takes its place in
        // c.setup and still has to call it.
        setup_step files = c.setup;
        c.setup = [files](const fs::path& dir) {
            fs::create_directory(dir / "out");
            files(dir);
        };
        return c;
    });
    // The ending stays in the output names, giving games.crt_U4.bin, but is dropped from the
    // title.
    add("a name with an ending", [] {
        return builds({game_8k(), tool()}, {"-m", "games.crt"}, "games.crt", "GAMES");
    });
    // An ending goes in either case, but just one: tool.prg.prg stays TOOL.PRG. A character
    // outside the menu's set becomes one question mark however many UTF-8 bytes it has, so the
    // four after "Spiele-", nine bytes in all, give four. The title is cut at 16 characters.
    add("names cut, upper case, odd characters", [] {
        return builds(
                      {game_8k("my_game (v1.2)!.CRT", "MY GAME (V1.2)!"),
                       tool("a_very_long_name_of_a_tool.prg", "A VERY LONG NAME OF A TOOL"),
                       tool("Spiele-\xC3\xA4\xC3\xB6\xC3\xBC\xE2\x82\xAC.PRG", "SPIELE-????"),
                       tool("x{y}~^`.prg", "X?Y????"), tool("tool.prg.prg", "TOOL.PRG"), tool("notes.txt.prg", "NOTES.TXT")},
                      {"-m", "\xC3\xA9t\xC3\xA9_2024_collection_of_games"}, "\xC3\xA9t\xC3\xA9_2024_collection_of_games",
                      "?T? 2024 COLLECT");
    });
    // A normal cartridge whose EXROM byte is 2 (inactive) and GAME 0 is an Ultimax one.
    add("an Ultimax cartridge of EXROM byte 2", [] {
        entry ult = ultimax_4k("two.crt", "TWO");
        // Only the file's header changes. The packets in the entry stay the same, so the images
        // must come out as for an EXROM byte of 1.
        ult.contents = normal(0, 2, 0, ult.packets);
        return builds({ult, tool()}, {"-m", "games"}, "games", "GAMES");
    });
    // One that the KERNAL would not start goes in, with -s's warning.
    add("an 8K cartridge without CBM80", [] {
        return builds({menu_side::cartridge("plain.crt", "PLAIN", menu_side::cartridge_8k, {{0, 0x8000, crt::pattern(8192, 1)}}),
                       tool()},
                      {"-m", "games"}, "games", "GAMES");
    });
    // The cut counts characters and trims nothing: the first name loses all after "THAN " and
    // keeps that space as its 32nd character. The second name is exactly 32 long and stays whole.
    add("names cut at 32 characters", [] {
        return builds({tool("a_name_that_is_much_longer_than_thirty-two_characters.prg", "A NAME THAT IS MUCH LONGER THAN "),
                       tool("exactly_thirty-two_characters_ok.prg", "EXACTLY THIRTY-TWO CHARACTERS OK"),
                       tool("seventeen_chars_1.prg", "SEVENTEEN CHARS 1"), tool("sixteen_chars_16.prg", "SIXTEEN CHARS 16")},
                      {"-m", "games"}, "games", "GAMES");
    });
    // These three have places of their own in the C64's character set, $5C, $5E and $5F. They are
    // not the ASCII characters of those codes: a "^" in a file name becomes a question mark and a
    // "_" a space.
    add("the pound, up arrow and left arrow as the C64's own", [] {
        return builds({tool("\xC2\xA3_\xE2\x86\x91_\xE2\x86\x90.prg", "\x5C \x5E \x5F"), game_8k()},
                      {"-m", "\xE2\x86\x90_games"}, "\xE2\x86\x90_games", "\x5F GAMES");
    });
    // Dropping the ending would leave nothing to show, so the name keeps it. A title in the same
    // position is replaced by MENU instead, as in ".crt" after -m.
    add("a name that is only an ending is named whole", [] {
        return builds({tool(".prg", ".PRG"), game_8k(".CRT", ".CRT")}, {"-m", "games"}, "games", "GAMES");
    });
    add("a title that would be empty is MENU", [] {
        return builds({game_8k(), tool()}, {"-m", ".crt"}, ".crt", "MENU");
    });
    // The run gets the files in reverse, but its text and images are those expected for the first
    // order. Taking both from `as_given` makes the case hold even if the helper's own layout
    // depended on the order.
    add("the same files in another order give the same images", [] {
        std::vector<entry> given = {tool("zebra.prg", "ZEBRA"), game_8k("b.crt", "B"), tool("_blank.prg", " BLANK"),
                                    two_packet_16k("1st.crt", "1ST"), tool("apple.prg", "APPLE"),
                                    ultimax_4k("[x].crt", "[X]")};
        cli_case as_given = builds(given, {"-m", "games"}, "games", "GAMES");
        std::vector<entry> turned(given.rbegin(), given.rend());
        cli_case c = builds(turned, {"-m", "games"}, "games", "GAMES");
        c.output = as_given.output;
        c.files = as_given.files;
        return c;
    });
    // Both file names show as "X Y", so sorting by name alone leaves them equal. Their sizes, 100
    // and 200, tell them apart and would show a sort that swaps them.
    add("entries of one name in the order given", [] {
        return builds({tool("x_y.prg", "X Y", 100), tool("x y.prg", "X Y", 200), tool("a.prg", "A", 300)},
                      {"-m", "games"}, "games", "GAMES");
    });
    add("one file's title from its name", [] {
        return builds({game_8k("Great_Game.crt", "GREAT GAME")}, {"-m"}, "Great_Game", "GREAT GAME");
    });
    add("the walk's warnings after the file's name, not the hardware type's", [] {
        entry stray = game_8k("stray.crt", "STRAY");
        // Three bytes after the last packet belong to no packet; they bring a warning and do not
        // stop the build.
        stray.contents += bytes{1, 2, 3};
        cli_case c = builds({game_8k(), stray}, {"-m", "games"}, "games", "GAMES");
        // The expected text is opened after the banner to put the file's name and its warning in,
        // then goes on as for a clean pair. The first cartridge has no warning, so its name is not
        // printed there.
        c.output = texts::banner() + "Input filename:  \nstray.crt\n\n" + texts::stray_after_last(3)
            + c.output.substr(texts::banner().size());
        return c;
    });
    return cases;
}

cli_cases refusing_cases()
{
    cli_cases cases;
    const case_adder add{cases};
    // The makers below copy this packet with [=]. They are called after this function has
    // returned, when a reference to it or to a loop's variable would point at nothing.
    const packet rom_8k = {0, 0x8000, kernal_rom(8192, 1)};

    add("an EasyFlash cartridge", [=] {
        return refused_file("ef.crt", normal(32, 1, 0, {rom_8k}),
                            " is an EasyFlash cartridge: it fills the chips from bank 0 and needs a cartridge of its own.");
    });
    add("an Ocean cartridge", [=] {
        return refused_file("ocean.crt", normal(5, 0, 0, {rom_8k}),
                            " is an Ocean cartridge: it starts at bank 0 and needs a cartridge of its own, which -s gives it.");
    });
    add("another hardware type", [=] {
        return refused_file("ar.crt", normal(1, 0, 0, {rom_8k}),
                            " cannot go into a menu: it takes normal 8K, 16K and Ultimax cartridges (hardware type 0), not "
                            "hardware type 1 with EXROM line 0, GAME line 0.");
    });
    add("no cartridge lines active", [=] {
        return refused_file("off.crt", normal(0, 1, 1, {rom_8k}),
                            " cannot go into a menu: it takes normal 8K, 16K and Ultimax cartridges (hardware type 0), not "
                            "hardware type 0 with EXROM line 1, GAME line 1.");
    });
    // The packet to be refused has to be the last of `packets`, since the maker takes the numbers
    // for the message from there.
    struct shape {
        const char* name;
        unsigned exrom, game;
        std::vector<packet> packets;
        std::int64_t offset;  // of the packet refused
    };
    // Offsets add up from a 64-byte file header and a 16-byte header before each packet's data:
    // after a first packet of 4096 bytes the second starts at 64 + 16 + 4096 = 4176. The sizes go
    // just over a window's edge, such as 8193 bytes from $8000, which end at $A000 instead of
    // $9FFF.
    for (const shape& s : std::vector<shape>{
             {"8K in bank 1", 0, 1, {{1, 0x8000, crt::pattern(8192, 1)}}, 64},
             {"8K at $A000", 0, 1, {{0, 0xA000, crt::pattern(8192, 1)}}, 64},
             {"8K of one byte more", 0, 1, {{0, 0x8000, crt::pattern(8193, 1)}}, 64},
             {"8K second packet at $9000 of 8 KiB", 0, 1, {{0, 0x8000, crt::pattern(4096, 1)}, {0, 0x9000, crt::pattern(8192, 2)}}, 64 + 16 + 4096},
             {"16K of 16 KiB at $A000", 0, 0, {{0, 0xA000, crt::pattern(16384, 1)}}, 64},
             {"16K at $E000", 0, 0, {{0, 0xE000, crt::pattern(8192, 1)}}, 64},
             {"Ultimax at $C000", 1, 0, {{0, 0xE000, crt::pattern(8192, 1)}, {0, 0xC000, crt::pattern(4096, 1)}}, 64 + 16 + 8192},
             {"Ultimax of 16 KiB at $A000", 1, 0, {{0, 0xA000, crt::pattern(16384, 1)}}, 64},
         })
        add(std::string("a packet outside its kind: ") + s.name, [=] {
            const packet& bad = s.packets.back();
            return refused_file("odd.crt", normal(0, s.exrom, s.game, s.packets),
                                packet_outside(s.offset, bad.bank, bad.load, unsigned(bad.data.size())));
        });
    // The second packet's 16 bytes at $9000 lie inside the first one's $8000-$9FFF. Its offset is
    // 64 + 16 + 8192 = 8272.
    add("two packets on one place", [=] {
        return refused_file("twice.crt", normal(0, 0, 1, {rom_8k, {0, 0x9000, crt::pattern(16, 2)}}),
                            " cannot go into a menu: its CHIP packet at offset 8272 writes bytes that an earlier packet "
                            "wrote.");
    });
    // 4096 bytes from $E000 end at $EFFF, so nothing in the file reaches $FFFC.
    add("an Ultimax cartridge without its reset vector", [=] {
        return refused_file("novector.crt", normal(0, 1, 0, {{0, 0xE000, crt::pattern(4096, 1)}}),
                            " cannot go into a menu: an Ultimax cartridge starts from its reset vector at $FFFC, and this "
                            "one has none.");
    });
    // The start verdict of -l and -s: a vector to a blank byte, to $FF or outside the cartridge.
    struct vector_case {
        const char* name;
        const char* file;
        bytes vector;
        bool erased;  // the byte it points at $FF
        const char* why;
    };
    // The vectors are low byte first. $9000 lies in the lower half, for which this cartridge has
    // no packet, and counts as blank just like a stored $FF at $E000. $0801 lies in neither half
    // of an Ultimax cartridge, hence the other text.
    for (const vector_case& v : std::vector<vector_case>{
             {"points to a blank byte", "blank.crt", {0x00, 0x90}, false, "points to a blank byte"},
             {"points to $FF", "erased.crt", {0x00, 0xE0}, true, "points to a blank byte"},
             {"points outside it", "basic.crt", {0x01, 0x08}, false, "points outside the cartridge"},
         })
        add(std::string("an Ultimax cartridge whose vector ") + v.name, [=] {
            // The ROM starts at $E000, so offset $1FFC is $FFFC, and byte 0, changed below, is the
            // one that a vector of $E000 points at.
            bytes romh = starting_with(crt::pattern(8192, 1), 0x1FFC, v.vector);
            if (v.erased)
                romh[0] = 0xFF;
            return refused_file(v.file, normal(0, 1, 0, {{0, 0xE000, romh}}),
                                std::string(" cannot go into a menu: an Ultimax cartridge starts from its reset vector at "
                                            "$FFFC, and this one ") + v.why + ".");
        });
    // Every file that cannot go in, in the order given, and a missing one.
    add("three unfit files and a missing one", [=] {
        // The refusals come in the order of the command line and the run goes on after each, so
        // four of five files are named. Status 33 joins the 1 of a missing file with the 32 of
        // unfit ones.
        cli_case c = refused("empty.prg", [=](const fs::path& dir) {
            writes("empty.prg", bytes(1, 1))(dir);
            writes("ef.crt", normal(32, 1, 0, {rom_8k}))(dir);
            writes("notes.txt", bytes(10, 'x'))(dir);
        }, "\a\n empty.prg" + no_program + "\n" + among(texts::input_error("gone.prg"))
               + "\a\n ef.crt is an EasyFlash cartridge: it fills the chips from bank 0 and needs a cartridge of its own.\n"
               + "\a\n notes.txt" + neither + "\n" + unfit(4, 5), 33);
        // refused() names a single bad file, so the whole command line is replaced; its setup and
        // expected files still hold.
        c.arguments = {"a.crt", "empty.prg", "gone.prg", "ef.crt", "notes.txt", "-m", "games"};
        return c;
    });
    // Two bytes are a load address with nothing to load, so three is the smallest program that
    // goes in.
    for (std::size_t size : {0, 1, 2})
        add("a program of " + std::to_string(size) + " bytes", [=] {
            return refused_file("empty.prg", bytes(size, 1), no_program);
        });
    add("a program at $0800", [] { return refused_file("low.prg", prg(0x0800, 100), program_place(0x0800, 0x0863)); });
    add("a program at $0000", [] { return refused_file("zero.prg", prg(0, 1), program_place(0, 0)); });
    // One byte too many: $C000 + 4097 - 1 = $D000. The ending in capitals still makes it a
    // program, or the text would be the one for unknown files.
    add("a program up to $D000", [] {
        return refused_file("long.PRG", prg(0xC000, 4097), program_place(0xC000, 0xD000));
    });
    // The end is not wrapped to 16 bits: $FFF0 + 32 - 1 is shown as $1000F. Wrapped, it would read
    // $000F, below the load address.
    add("a program past $FFFF", [] {
        return refused_file("wrap.prg", prg(0xFFF0, 32), program_place(0xFFF0, 0x1000F));
    });
    add("no signature and not .prg", [] { return refused_file("notes.txt", bytes(100, 'x'), neither); });
    add("no signature, named .crt", [] { return refused_file("fake.crt", bytes(100, 'x'), neither); });
    add("a chip image", [] { return refused_file("old_U4.bin", crt::pattern(8192, 1), neither); });
    // The name ends in .prg but there is no file to read, and it counts as neither kind, not as a
    // missing file.
    add("a folder", [] {
        return refused("dir.prg", [](const fs::path& dir) { fs::create_directory(dir / "dir.prg"); },
                       "\a\n dir.prg" + neither + "\n" + unfit(1, 2));
    });
    // A missing file alone gives status 1 without the 32, though it is counted among those that
    // cannot go in.
    add("a missing file", [] {
        return refused("gone.prg", nullptr, among(texts::input_error("gone.prg")) + unfit(1, 2), 1);
    });
    add("a damaged cartridge", [] {
        bytes cut = normal(0, 0, 1, {{0, 0x8000, crt::pattern(8192, 1)}});
        // The packet's header still promises 8192 bytes, but only 100 follow it. The message names
        // offset 64, where that packet starts.
        cut.resize(64 + 16 + 100);
        return refused("cut.crt", writes("cut.crt", cut),
                       "Input filename:  \ncut.crt\n\n" + among(texts::cut_short(64)) + unfit(1, 2), 16);
    });
    // 256 cartridges would overrun the 63 banks as well; the text expected is the one about
    // entries, so that limit has to be tested first.
    add("256 entries", [] {
        cli_case c = refused("a.crt", nullptr, "\a\n A menu holds at most 255 entries, not 256.\n Program will exit\n\n"
                                                       + texts::prompt);
        c.arguments = std::vector<std::string>(256, "a.crt") + std::vector<std::string>{"-m", "games"};
        return c;
    });
    add("64 banks", [] {
        cli_case c = refused("a.crt", nullptr,
                             "\a\n The files need 64 banks; an EasyFlash has 63 besides the menu's.\n Program will exit\n\n"
                                 + texts::prompt);
        c.arguments = std::vector<std::string>(64, "a.crt") + std::vector<std::string>{"-m", "games"};
        return c;
    });
    // big.prg is 51199 bytes plus its load address, 51201. Twenty of them make 1024020 bytes,
    // which is 62 full banks and part of a 63rd; the cartridge's bank brings it to 64. Counting
    // each program in whole banks would give 81.
    add("programs and a cartridge need 64 banks", [] {
        cli_case c = refused("big.prg", writes("big.prg", prg(0x0801, 0xD000 - 0x0801)),
                             "\a\n The files need 64 banks; an EasyFlash has 63 besides the menu's.\n Program will exit\n\n"
                                 + texts::prompt);
        c.arguments = std::vector<std::string>{"a.crt"} + std::vector<std::string>(20, "big.prg")
            + std::vector<std::string>{"-m", "games"};
        return c;
    });
    // refused() has already put games_U4.bin in the folder, so no setup is needed. The name is
    // compared before the contents are judged, or the refusal would be that of an unknown file.
    add("an output that is an input", [] {
        cli_case c = refused("games_U4.bin", nullptr, texts::output_shared("games_U4.bin"), 2);
        return c;
    });
    // The file exists under neither spelling, so the clash has to be found from the paths. Opening
    // it first would report a missing input instead.
    add("an output not made yet that is an input under another spelling", [] {
        return refused("./games_U3.bin", nullptr, texts::output_shared("games_U3.bin"), 2);
    });
    add("an output that is an input through a link", [] {
        cli_case c = refused("link.prg", [](const fs::path& dir) {
            writes("games_U3.bin", prg(0x0801, 10))(dir);
            fs::create_symlink("games_U3.bin", dir / "link.prg");
        }, texts::output_shared("games_U3.bin"), 2);
        // The link needs a real file behind it, so here games_U3.bin exists from the start and has
        // to keep its contents, where refused() expects it to be absent.
        c.files.back().contents = prg(0x0801, 10);
        return c;
    }, platform::posix_only);
    // Refused by the words alone: nothing is read, games_U4.bin left as it
    // was. Before -m switches that do not go together; after -m and its
    // name anything but -p, a file's name too.
    struct refused_words {
        // The words that follow a.crt on the command line.
        std::vector<std::string> after_a;
        std::string text;
    };
    for (const refused_words& run : std::vector<refused_words>{
             {{"b.prg", "-l", "-m", "games"}, texts::switches_apart("-l -m")},
             {{"b.prg", "-p", "-m", "games", "-p"}, texts::switches_apart("-p -m -p")},
             {{"b.prg", "-m", "games", "junk"}, texts::words_after_menu("junk")},
             {{"-m", "games", "b.prg"}, texts::words_after_menu("b.prg")},
             {{"b.prg", "-m", "games", "-p", "junk", "-p", "c.prg"}, texts::words_after_menu("junk c.prg")},
             {{"b.prg", "-m", "-l"}, texts::words_after_menu("-l")},
             {{"b.prg", "-m", "games", "-m"}, texts::words_after_menu("-m")},
             {{"b.prg", "-m", "games", "-s"}, texts::words_after_menu("-s")}}) {
        std::string name = "refused words:";
        for (const std::string& word : run.after_a)
            name += " " + word;
        add(name, [run] {
            // The texts already begin with the banner and refused() puts one in front itself, so
            // it is cut off here.
            cli_case c = refused("b.prg", writes("b.prg", prg(0x0801, 10)), run.text.substr(texts::banner().size()), 1);
            c.arguments = std::vector<std::string>{"a.crt"} + run.after_a;
            return c;
        });
    }
    return cases;
}

// Odd programs and cartridges at the limits of what goes in: each built,
// run and compared byte for byte with the layout.
cli_cases limit_cases()
{
    cli_cases cases;
    const case_adder add{cases};
    add("a program of one byte at $0801", [] {
        return builds({game_8k(), tool("one.prg", "ONE", 1)}, {"-m", "games"}, "games", "GAMES");
    });
    // $0801 to $CFFF is 51199 bytes, the longest program that a menu takes. With its load address
    // it spans three full banks and 2049 bytes more.
    add("a program from $0801 to $CFFF", [] {
        return builds({tool("whole.prg", "WHOLE", 0xD000 - 0x0801), tool("next.prg", "NEXT", 3)}, {"-m", "games"},
                      "games", "GAMES");
    });
    add("a program of one byte at $CFFF", [] {
        return builds({menu_side::program_file("top.prg", "TOP", 0xCFFF, {0x42}), game_8k()}, {"-m", "games"}, "games",
                      "GAMES");
    });
    // 16382 bytes and the load address make 16384, one whole bank, so what follows has to begin at
    // offset 0 of the next bank.
    add("a program that ends a bank exactly", [] {
        return builds({tool("full.prg", "FULL", 16384 - 2), tool("next.prg", "NEXT", 5)}, {"-m", "games"}, "games",
                      "GAMES");
    });
    // Both files hold the same 16 KiB. The second gives its upper half first, so bytes have to be
    // placed by a packet's load address and not by its position in the file.
    add("a 16 KiB packet and its two halves", [] {
        bytes rom = kernal_rom(16384, 11);
        return builds(
                      {menu_side::cartridge("one.crt", "ONE", menu_side::cartridge_16k, {{0, 0x8000, rom}}),
                       menu_side::cartridge("two.crt", "TWO", menu_side::cartridge_16k,
                                            {{0, 0xA000, bytes(rom.begin() + 8192, rom.end())},
                                             {0, 0x8000, bytes(rom.begin(), rom.begin() + 8192)}})},
                      {"-m", "games"}, "games", "GAMES");
    });
    // One packet covers both Ultimax halves: its first 8 KiB belong at $8000 and the rest at
    // $E000. Offset $3FFC is $1FFC in the second half and so lands at $FFFC, with a vector to
    // $E000.
    add("an Ultimax cartridge of one 16 KiB packet", [] {
        return builds({menu_side::cartridge("u16.crt", "U16", menu_side::ultimax,
                                            {{0, 0x8000, starting_with(crt::pattern(16384, 12), 0x3FFC, {0x00, 0xE0})}})},
                      {"-m"}, "u16", "U16");
    });
    // A packet without data has nothing to place, so even one at $C000, outside a 16K cartridge's
    // windows, is no reason to refuse the file.
    add("packets of no bytes", [] {
        return builds(
                      {menu_side::cartridge("none.crt", "NONE", menu_side::cartridge_8k, {{0, 0x8000, {}}}),
                       menu_side::cartridge("small.crt", "SMALL", menu_side::cartridge_16k,
                                            {{0, 0xA000, {}}, {0, 0xB000, crt::pattern(4096, 13)}, {0, 0xC000, {}}})},
                      {"-m", "games"}, "games", "GAMES");
    });
    add("names with every character", [] {
        // Every printable ASCII character but the path separators (and, for
        // Windows, those its file names cannot hold), 16 to a name.
        std::string all;
        for (char c = ' '; c <= '~'; ++c)
            if (c != '/' && (!windows_program() || std::string("\\:*?\"<>|").find(c) == std::string::npos))
                all += c;
        std::vector<entry> entries;
        // Twelve characters go into each name, after an "n" that keeps a space or a dot from
        // coming first. The size 10 + at differs from entry to entry.
        for (std::size_t at = 0; at < all.size(); at += 12) {
            std::string part = all.substr(at, 12);
            // The name the menu should show is worked out here on its own: "_" becomes a space,
            // small letters capitals, and what is missing from the list a question mark. The
            // backslash, "^", "`", "{", "|", "}" and "~" are missing from it.
            std::string shown;
            for (char c : part)
                shown += c == '_' ? ' '
                    : c >= 'a' && c <= 'z' ? char(c - 32)
                    : std::string(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]").find(c) != std::string::npos ? c
                    : '?';
            entries.push_back(tool("n" + part + ".prg", "N" + shown.substr(0, 15), 10 + at));
        }
        return builds(entries, {"-m", "games"}, "games", "GAMES");
    });
    return cases;
}

// ---- The program's own images booted on the test-side C64 ----

// One of each kind, each able to start: CBM80 for the KERNAL, a reset
// vector to $E000 for Ultimax, a BASIC line at $0801.
std::vector<entry> startable()
{
    // The line takes 12 bytes from $0801, so the first byte after it is $080D, which is 2061. SYS
    // therefore jumps to the start of the pattern appended below.
    bytes basic = {0x0B, 0x08, 0x0A, 0x00, 0x9E, 0x32, 0x30, 0x36, 0x31, 0x00, 0x00, 0x00};  // 10 SYS2061
    // Other code picks from this list by position: [4] has to stay the BASIC program and [5] the
    // one at $C000. The last program, $6000 bytes from $6000 to $BFFF, is larger than one bank.
    return {
        menu_side::cartridge("eight.crt", "EIGHT", menu_side::cartridge_8k,
                             {{0, 0x8000, starting_with(crt::pattern(8192, 1), 0, cbm80)}}),
        menu_side::cartridge("sixteen.crt", "SIXTEEN", menu_side::cartridge_16k,
                             {{0, 0x8000, starting_with(crt::pattern(16384, 2), 0, cbm80)}}),
        menu_side::cartridge("ultimax.crt", "ULTIMAX", menu_side::ultimax,
                             {{0, 0x8000, crt::pattern(8192, 3)},
                              {0, 0xE000, starting_with(crt::pattern(8192, 4), 0x1FFC, {0x00, 0xE0})}}),
        menu_side::cartridge("ult4k.crt", "ULT4K", menu_side::ultimax_romh,
                             {{0, 0xF000, starting_with(crt::pattern(4096, 5), 0x0FFC, {0x00, 0xF0})}}),
        menu_side::program_file("basic.prg", "BASIC", 0x0801, basic + crt::pattern(300, 6)),
        menu_side::program_file("high.prg", "HIGH", 0xC000, crt::pattern(200, 7)),
        menu_side::program_file("big_one.prg", "BIG ONE", 0x6000, crt::pattern(0x6000, 8)),
    };
}

// The images that `FILES... -m boot` writes, read back.
struct built {
    bytes u4, u3;
};

// `stem` has to be the name that `switches` lead to, because the images are read back under it.
// With a bare -m and one file that is the file's own name without its ending.
built build(const std::vector<entry>& entries, const std::vector<std::string>& switches = {"-m", "boot"},
            const std::string& stem = "boot")
{
    temp_dir dir;
    writes_all(entries)(dir.path());
    program_result run = run_program(dir.path(), names_of(entries) + switches);
    // EXPECT records a failure and goes on, so after a failed run the reads below still happen;
    // the run's output in the message tells why.
    EXPECT_EQ(run.status, 0) << run.output;
    auto read = [&](const char* chip) {
        std::string text = read_file(dir.path() / (stem + chip));
        return bytes(text.begin(), text.end());
    };
    return {read("_U4.bin"), read("_U3.bin")};
}

// What the menu shows of the files, in its order.
std::vector<menu_check::shown_entry> shown(const std::vector<entry>& entries)
{
    std::vector<menu_check::shown_entry> rows;
    // Rows are compared in the order of the screen, which is sorted by name, not in the order of
    // the command line.
    for (const entry& e : menu_side::in_menu_order(entries))
        rows.push_back({e.shown, e.type});
    return rows;
}

// The file `given` of the command line, found at its place in the menu and started.
std::string starts_in_order(const built& images, const std::vector<entry>& all, std::size_t given)
{
    // The menu sorts its entries, so the position on the command line is not the one to choose.
    // The entry is found again by its file name, which has to be unique within `all`.
    const std::vector<entry> ordered = menu_side::in_menu_order(all);
    std::size_t place = 0;
    while (place < ordered.size() && ordered[place].file != all[given].file)
        ++place;
    return menu_check::starts(images.u4, images.u3, all.size(), place, menu_side::composed(all[given]));
}

struct boot_case {
    std::string name;
    std::function<std::string()> check;  // "" when the C64 did as it must
};

std::vector<boot_case> boot_cases()
{
    std::vector<boot_case> cases = {
        {"the menu shows every name",
         [] {
             std::vector<entry> all = startable();
             built images = build(all);
             return menu_check::shows_menu(images.u4, images.u3, "BOOT", shown(all));
         }},
        {"RUN/STOP at power-on starts BASIC",
         [] {
             built images = build(startable());
             return menu_check::run_stop_starts_basic(images.u4, images.u3);
         }},
        {"one entry starts at once",
         [] {
             // With -m alone and one file, the images take that file's name, hence the stem
             // "basic". The menu has one entry, at place 0.
             std::vector<entry> one = {startable()[4]};
             built images = build(one, {"-m"}, "basic");
             return menu_check::starts(images.u4, images.u3, 1, 0, menu_side::composed(one[0]));
         }},
    };
    // Only the names are needed while the table is filled. Each check makes the entries again and
    // runs the program itself, so no case depends on another's images.
    for (std::size_t index = 0; index < startable().size(); ++index)
        cases.push_back({"entry " + std::to_string(index + 1) + " " + startable()[index].file + " starts", [index] {
                             std::vector<entry> all = startable();
                             return starts_in_order(build(all), all, index);
                         }});
    return cases;
}

// ---- The collection's normal cartridges in one menu ----

// Fixed when the tests are built, so that the cases that ctest runs are
// the ones it found.
const fs::path corpus_dir = MENU_CORPUS_DIR;

// The collection's cartridges that a menu takes: hardware type 0, bank 0
// alone, 8K, 16K and Ultimax.
const std::vector<std::string> collection_cartridges = {"C64_carts_8kgame.crt", "C64_carts_16kgame.crt",
                                                       "CPU_cpuport_initvalue.crt", "testbench_selftest_c64-pass.crt",
                                                       "VICII_lp-trigger_lpcart.crt"};

// The name in the menu of a name made of letters, digits, '_' and '-'.
std::string shown_name(std::string file)
{
    // Takes off exactly four characters, as of ".crt". A name shorter than that would make the
    // size wrap around.
    file.resize(file.size() - 4);
    for (char& c : file)
        c = c == '_' ? ' ' : char(std::toupper((unsigned char)c));
    return file.substr(0, 32);
}

// The collection's cartridges, their packets as the file holds them, and
// two programs, in that order; empty when a cartridge is missing.
std::vector<entry> collection()
{
    std::vector<entry> all;
    for (const std::string& name : collection_cartridges) {
        // The form with an error code reports a folder that cannot be reached as "no file" instead
        // of throwing.
        std::error_code error;
        if (!fs::is_regular_file(corpus_dir / name, error))
            return {};
        std::string text = read_file(corpus_dir / name);
        bytes contents(text.begin(), text.end());
        crt::chips chips = crt::expected_chips(contents);
        // EXROM 0 with GAME 1 is 8K and with GAME 0 is 16K. Everything else counts as Ultimax,
        // which holds because the list above has no other kinds; an empty U4 then means that there
        // is no lower half.
        menu_image::kind type = chips.exrom == 0 ? (chips.game == 1 ? menu_image::kind::cartridge_8k
                                                                    : menu_image::kind::cartridge_16k)
            : chips.u4.empty()                   ? menu_image::kind::ultimax_romh
                                                 : menu_image::kind::ultimax;
        std::vector<packet> packets;
        for (const crt::placement& p : chips.packets) {
            // A packet's data begins 16 bytes after its offset, behind its CHIP header.
            auto data = contents.begin() + long(p.offset + 16);
            packets.push_back({p.bank, p.load, bytes(data, data + long(p.size))});
        }
        entry file = menu_side::cartridge(name, shown_name(name), type, packets);
        // The file as it is in the collection replaces the one built from the packets, so the
        // program reads the original bytes while the packets serve the expectation.
        file.contents = contents;
        all.push_back(file);
    }
    // The two programs follow the five cartridges at positions 5 and 6, which collection_cases()
    // counts on.
    all.push_back(startable()[4]);
    all.push_back(startable()[5]);
    return all;
}

// The menu's screen (-1) and each entry started.
void boots_and_starts_each_entry(int index)
{
    std::vector<entry> all = collection();
    // collection() is empty as soon as one cartridge is missing, so the case is then skipped
    // instead of run with a shorter menu.
    if (all.empty())
        GTEST_SKIP() << "no cartridge collection at " << corpus_dir;
    built images = build(all, {"-m", "collection"}, "collection");
    if (index < 0) {
        EXPECT_EQ(menu_check::shows_menu(images.u4, images.u3, "COLLECTION", shown(all)), "");
        return;
    }
    EXPECT_EQ(starts_in_order(images, all, std::size_t(index)), "");
}

std::vector<table_case<int>> collection_cases()
{
    std::vector<table_case<int>> cases = {{"the menu", [] { return -1; }}};
    // The number is the position in collection(), not in the sorted menu; starts_in_order() turns
    // one into the other.
    for (std::size_t at = 0; at < collection_cartridges.size(); ++at)
        cases.push_back({collection_cartridges[at], [at] { return int(at); }});
    // The programs come after the cartridges: with five of those, program 1 is index 5 + 1 - 1 = 5
    // and program 2 is 6.
    for (int program = 1; program <= 2; ++program)
        cases.push_back({"program " + std::to_string(program),
                         [program] { return int(collection_cartridges.size()) + program - 1; }});
    return cases;
}

// The variable exists so that its initializer registers the cases before main() runs. The list of
// cartridges stands above it because variables of one source file are initialized from top to
// bottom.
const bool collection_registered =
    register_cases<int>("collection/collection_menu", "boots_and_starts_each_entry", collection_cases(),
                        boots_and_starts_each_entry);

// The check returns what went wrong as text, so comparing with "" prints the reason when a case
// fails.
void on_the_c64(const boot_case& c)
{
    EXPECT_EQ(c.check(), "");
}

const bool boots_registered = register_named<boot_case>("images/menu_boots", "on_the_c64", boot_cases(), on_the_c64);

// ---- A menu cartridge listed ----

// The menu's lines of a listing of GAME, TOOL and ULT4K, as the images lay
// them out: cartridges from bank 1, then the program.
const std::string listed_menu = "\nMenu title: GAMES\n\n"
                                "entry  name              kind                bank  offset   size\n"
                                "    1  GAME              8K cartridge           1       0   8192\n"
                                "    2  TOOL              program at $0801       3       0  10002\n"
                                "    3  ULT4K             Ultimax cartridge      2       0   8192\n";

// -l of a cartridge that a join made of a menu's images, or of the two
// images themselves: the cartridge's listing, then after its start line
// the menu's title and directory; the pair's name blocks are its two
// inputs, and no file is made.
cli_cases listing_cases()
{
    cli_cases cases;
    const case_adder add{cases};
    // The layout comes from menu_side, so the listing is tested without first running the program
    // to build a menu.
    auto menu = [] { return menu_side::images({game_8k(), tool(), ultimax_4k()}, "GAMES"); };
    auto listed = [menu](const std::string& first_lines) {
        c64::chip_images made = menu();
        // This text holds a start line, the cartridge's listing and the closing words. Both ends
        // are cut off so that the menu's lines can go between the listing and the closing words,
        // and so that a pair can have a start line of its own.
        std::string text = texts::listing("games.crt", crt::expected_chips(crt::joined(made.u4, made.u3)));
        text = text.substr(texts::list_start("games.crt").size(), text.size() - texts::done().size()
                                                                      - texts::list_start("games.crt").size());
        return first_lines + text + listed_menu + texts::done();
    };
    // The joined file has to stay as it was, and no chip images may appear beside it: -l only
    // reads.
    add("a joined menu cartridge", [=] {
        c64::chip_images made = menu();
        bytes joined = crt::joined(made.u4, made.u3);
        return cli_case{writes("games.crt", joined), {"games.crt", "-l"}, listed(texts::list_start("games.crt")), 0,
                        {{"games.crt", joined}, {"games_U4.bin", std::nullopt}, {"games_U3.bin", std::nullopt}}};
    });
    add("its two chip images", [=] {
        c64::chip_images made = menu();
        return cli_case{writes_chips("games", made.u4, made.u3), {"games_U4.bin", "games_U3.bin", "-l"},
                        listed(texts::pair_list_start("games")), 0,
                        {{"games.crt", std::nullopt}, {"games_U4.bin", made.u4}, {"games_U3.bin", made.u3}}};
    });
    // The order of the two images makes no difference to the text, which starts with the same
    // lines as for U4 first.
    add("its two chip images, U3 first", [=] {
        c64::chip_images made = menu();
        return cli_case{writes_chips("games", made.u4, made.u3), {"games_U3.bin", "games_U4.bin", "--list"},
                        listed(texts::pair_list_start("games")), 0,
                        {{"games.crt", std::nullopt}, {"games_U4.bin", made.u4}, {"games_U3.bin", made.u3}}};
    });
    return cases;
}

// These stand at the end because filling the tables already uses constants from above:
// refusing_cases() builds a ROM from cbm80 right away, which has to be initialized by then.
const bool builds_registered = register_cli_table("menu_builds", building_cases());
const bool refusals_registered = register_cli_table("menu_refuses", refusing_cases());
const bool limits_registered = register_cli_table("menu_limits", limit_cases());
const bool listings_registered = register_cli_table("menu_listed", listing_cases());

}  // namespace
