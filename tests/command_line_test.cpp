// The command line read in-process: every spelling of every switch, the
// orders they may come in and those that are refused, one file or several,
// a menu's entries and name, and the output names a name gives. What a run
// then prints and writes is the black-box suites' to check, with a few
// cases of each kind.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_table.h"
#include "cli/command_line.h"
#include "cli/job.h"
#include "cli/switches.h"
#include "platform/platform.h"

namespace {

// A job as one line: what it does, its inputs and outputs, its switches.
std::string described(const job& work)
{
    switch (work.mode) {
    case run_mode::convert:
        return "convert " + work.cartridge_name + " > " + work.u4_name + " " + work.u3_name
            + (work.pad_output ? " pad" : "") + (work.start_up ? " start" : "");
    case run_mode::list:
        if (work.of_chip_images)
            return "list the join of " + work.u4_name + " " + work.u3_name + " > " + work.cartridge_name;
        return "list " + work.cartridge_name;
    case run_mode::join: return "join " + work.u4_name + " " + work.u3_name + " > " + work.cartridge_name;
    case run_mode::menu: {
        std::string entries;
        for (const std::string& entry : work.entries)
            entries += entry + " ";
        return "menu " + entries + "> " + work.u4_name + " " + work.u3_name + " title " + work.title_from
            + (work.pad_output ? " pad" : "") + (work.start_up ? " start" : "");
    }
    }
    return "?";
}

std::string described(const command_line& line)
{
    switch (line.what) {
    case command::help: return "help";
    case command::version: return "version";
    case command::switches_apart: return "apart: " + line.refused;
    case command::words_after_menu: return "after the menu: " + line.refused;
    case command::run: break;
    }
    std::string text;
    for (const job& work : line.jobs)
        text += (text.empty() ? "" : "; ") + described(work);
    return text;
}

// The lines expected, for names that end in a four-character extension.
std::string converts(const std::string& name, const std::string& switches = "")
{
    std::string stem = name.substr(0, name.size() - 4);
    return "convert " + name + " > " + stem + "_U4.bin " + stem + "_U3.bin" + switches;
}

std::string lists(const std::string& name)
{
    return "list " + name;
}

std::string joins(const std::string& stem)
{
    return "join " + stem + "_U4.bin " + stem + "_U3.bin > " + stem + ".crt";
}

// A menu of the entries, its outputs STEM_U4.bin and STEM_U3.bin, its
// title from `title`.
std::string menu(const std::string& entries, const std::string& stem, const std::string& title,
                 const std::string& switches = "")
{
    return "menu " + entries + " > " + stem + "_U4.bin " + stem + "_U3.bin title " + title + switches;
}

std::string apart(const std::string& given)
{
    return "apart: " + given;
}

std::string after_menu(const std::string& words)
{
    return "after the menu: " + words;
}

struct line_case {
    std::string name;
    std::vector<std::string> arguments;  // after the program's own
    std::string expected;
};

void add(std::vector<line_case>& cases, const std::string& name, std::vector<std::string> arguments,
         const std::string& expected)
{
    cases.push_back({name, std::move(arguments), expected});
}

// Each switch in every spelling after one file, and words that look like
// one but are not (ignored there).
void add_spellings(std::vector<line_case>& cases)
{
    const std::string game = "game.crt";
    struct spelled {
        std::vector<std::string> words;
        std::string expected;
    };
    const std::vector<spelled> switches = {
        {{"-p", "-P", "/p", "/P", "--pad", "-pad", "-px", "-p.crt"}, converts(game, " pad")},
        {{"-l", "-L", "/l", "/L", "--list", "-list", "-lp"}, lists(game)},
        {{"-j", "-J", "/j", "/J", "--join", "-join"}, joins("game")},
        {{"-s", "-S", "/s", "/S", "--start", "-start", "-sx"}, converts(game, " start")},
        {{"p", "-x", "--p", "--Pad", "--padding", "---pad", "--", "--LIST", "--listing", "--joined", "--Start",
          "--starts", "--s", "s", "l", "-", "/", "-h", "--help", "--version", "x.txt", "--Menu", "--menus", "--m",
          "m"},
         converts(game)},
    };
    for (const spelled& s : switches)
        for (const std::string& word : s.words)
            add(cases, "game.crt " + word, {game, word}, s.expected);
    if (!long_slash_switches) {
        // A longer word that starts with '/' is a path.
        for (std::string word : {"/pad", "/list", "/join", "/start", "/Start", "/menu", "/pool/x", "/starts/x"})
            add(cases, "game.crt " + word + " is no switch", {game, word}, converts(game));
    }
}

void add_first_place(std::vector<line_case>& cases)
{
    for (std::string help : {"-h", "/h", "-?", "/?", "-help", "-hx", "--help"})
        add(cases, "help " + help, {help, "-p"}, "help");
    add(cases, "help before files", {"-h", "a.crt", "b.crt"}, "help");
    add(cases, "version", {"--version"}, "version");
    add(cases, "version before files", {"--version", "a.crt", "b.crt", "-l"}, "version");
    add(cases, "no argument", {}, converts("easy.crt"));
    // What is no help or version request is the input name.
    add(cases, "input name -H", {"-H"}, "convert -H > _U4.bin _U3.bin");
    for (std::string name : {"--Help", "--helpme", "--Version", "--versio", "--version.crt"})
        add(cases, "input name " + name, {name}, converts(name));
    for (std::string name : {"-p", "-l", "-j", "-s", "-m"})
        add(cases, "switch " + name + " first is an input name", {name, "game.crt"}, "convert " + name + " > _U4.bin _U3.bin");
    if (!long_slash_switches) {
        add(cases, "input name /?x", {"/?x"}, "convert /?x > /_U4.bin /_U3.bin");
        add(cases, "input name /help", {"/help"}, "convert /help > /_U4.bin /_U3.bin");
        add(cases, "input name /hx.crt", {"/hx.crt"}, converts("/hx.crt"));
    }
}

// After one file: the switches that go together, in either order, and
// those that do not, refused; the first word that is no switch ends them.
void add_one_file_orders(std::vector<line_case>& cases)
{
    const std::string game = "game.crt";
    for (const std::vector<std::string>& both :
         {std::vector<std::string>{"-p", "-s"}, {"-s", "-p"}, {"--pad", "/s"}, {"/S", "-P"}, {"--start", "--pad"}})
        add(cases, "one file " + both[0] + " " + both[1], {game, both[0], both[1]}, converts(game, " pad start"));
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"-s", "-l"}, {"-l", "-s"}, {"-p", "-l"}, {"-l", "-p"}, {"-j", "-s"}, {"-s", "-j"},
          {"-l", "-j"}, {"-j", "-l"}, {"-j", "-p"}, {"-p", "-p"}, {"-s", "-s"}, {"-l", "-l"}, {"-j", "-j"},
          {"-s", "-S"}, {"--pad", "-p"}, {"-lp", "-p"}, {"-p", "-s", "-l"}, {"-p", "-s", "-p"},
          {"-s", "-p", "--list"}}) {
        std::vector<std::string> arguments = {game};
        std::string given;
        for (const std::string& word : refused) {
            arguments.push_back(word);
            given += (given.empty() ? "" : " ") + word;
        }
        add(cases, "one file " + given + " refused", arguments, apart(given));
    }
    // The words after the first that is no switch are not looked at.
    add(cases, "one file -p x -l", {game, "-p", "x", "-l"}, converts(game, " pad"));
    add(cases, "one file -x -p", {game, "-x", "-p"}, converts(game));
    add(cases, "one file -s --Pad", {game, "-s", "--Pad"}, converts(game, " start"));
    add(cases, "one file -p -s x.crt -l", {game, "-p", "-s", "x.crt", "-l"}, converts(game, " pad start"));
    add(cases, "one file -l b.crt", {game, "-l", "b.crt"}, lists(game));
    add(cases, "one file --join b.crt", {game, "--join", "b.crt"}, joins("game"));
    add(cases, "one file -p b.crt", {game, "-p", "b.crt"}, converts(game, " pad"));
}

// Several names, each a cartridge's or a chip image's, then switches for
// all of them.
void add_several_files(std::vector<line_case>& cases)
{
    const std::string ab = converts("a.crt") + "; " + converts("b.crt");
    add(cases, "two files", {"a.crt", "b.crt"}, ab);
    add(cases, "upper-case extensions", {"A.CRT", "b.Crt"}, converts("A.CRT") + "; " + converts("b.Crt"));
    for (std::string list : {"-l", "-L", "/l", "/L", "--list", "-list", "-l.crt"})
        add(cases, "two files " + list, {"a.crt", "b.crt", list}, lists("a.crt") + "; " + lists("b.crt"));
    for (std::string pad : {"-p", "-P", "/p", "/P", "--pad", "-pad", "-p.crt"})
        add(cases, "two files " + pad, {"a.crt", "b.crt", pad},
            converts("a.crt", " pad") + "; " + converts("b.crt", " pad"));
    for (std::string start : {"-s", "-S", "/s", "/S", "--start", "-start"})
        add(cases, "two files " + start, {"a.crt", "b.crt", start},
            converts("a.crt", " start") + "; " + converts("b.crt", " start"));
    for (const std::vector<std::string>& both :
         {std::vector<std::string>{"-p", "-s"}, {"-s", "-p"}, {"--pad", "/s"}, {"--start", "-P"}})
        add(cases, "two files " + both[0] + " " + both[1], {"a.crt", "b.crt", both[0], both[1]},
            converts("a.crt", " pad start") + "; " + converts("b.crt", " pad start"));
    // -j has no place after several names; -l goes with no other switch;
    // no switch twice.
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"-s", "-l"}, {"-l", "-s"}, {"-p", "-l"}, {"-l", "-p"}, {"-l", "-j"}, {"-j"},
          {"--join"}, {"-j", "-p"}, {"-p", "-p"}, {"-l", "-l"}, {"-s", "/s"}, {"-p", "-s", "-p"},
          {"-s", "-p", "-l"}, {"-l.crt", "-p"}}) {
        std::vector<std::string> arguments = {"a.crt", "b.crt"};
        std::string given;
        for (const std::string& word : refused) {
            arguments.push_back(word);
            given += (given.empty() ? "" : " ") + word;
        }
        add(cases, "two files " + given + " refused", arguments, apart(given));
    }
    // A pair is joined in the place of its first image, with or without -p
    // or -s; with -l every name is listed.
    add(cases, "a pair", {"game_U4.bin", "game_U3.bin"}, joins("game"));
    add(cases, "a pair U3 first", {"game_U3.bin", "game_U4.bin"}, joins("game"));
    add(cases, "a pair around a cartridge", {"game_U4.bin", "a.crt", "game_U3.bin", "-p"},
        joins("game") + "; " + converts("a.crt", " pad"));
    add(cases, "a pair listed", {"game_U4.bin", "game_U3.bin", "-l"},
        "list the join of game_U4.bin game_U3.bin > game.crt");
    add(cases, "a pair listed U3 first, around a cartridge, and a lone image", {"game_U3.bin", "a.crt", "game_U4.bin", "x_U4.bin", "-l"},
        "list the join of game_U4.bin game_U3.bin > game.crt; " + lists("a.crt") + "; " + lists("x_U4.bin"));
    add(cases, "two pairs crossed", {"x_U3.bin", "y_U4.bin", "x_U4.bin", "y_U3.bin"}, joins("x") + "; " + joins("y"));
    add(cases, "a chip image after its pair", {"game_U4.bin", "game_U3.bin", "game_U4.bin"},
        joins("game") + "; convert game_U4.bin > game_U4_U4.bin game_U4_U3.bin");
    if (case_blind_names) {
        add(cases, "a pair in upper case", {"GAME_U4.BIN", "GAME_U3.BIN"},
            "join GAME_U4.BIN GAME_U3.BIN > GAME.crt");
    } else {
        // No chip image's names: the run is one of the first file.
        add(cases, "a pair in upper case is no pair", {"GAME_U4.BIN", "GAME_U3.BIN"},
            "convert GAME_U4.BIN > GAME_U4_U4.bin GAME_U4_U3.bin");
        add(cases, "names then /list is one file", {"a.crt", "b.crt", "/list"}, converts("a.crt"));
    }
    // A name that ends in .crt is a name, whatever it starts with, except
    // at the end, where it is the switch its first two characters spell.
    add(cases, "a name -p.crt among the names", {"a.crt", "-p.crt", "b.crt"},
        converts("a.crt") + "; " + converts("-p.crt") + "; " + converts("b.crt"));
    // Not every name a file's: the run is one of the first file, and the
    // words after its switches are not looked at.
    add(cases, "second name not a cartridge's", {"a.crt", "notes.txt"}, converts("a.crt"));
    add(cases, "a name not a cartridge's before switches", {"a.crt", "notes.txt", "-s", "-l"}, converts("a.crt"));
    add(cases, "a word after the switches", {"a.crt", "b.crt", "-p", "x"}, converts("a.crt"));
    add(cases, "a switch between the names", {"a.crt", "-p", "b.crt"}, converts("a.crt", " pad"));
    add(cases, "one file and the switch -l.crt -p.crt", {"a.crt", "-l.crt", "-p.crt"}, apart("-l.crt -p.crt"));
}

// -m after one name or several, of any kind, and its name; -p before or
// after it, -s ignored, -l, -j and a switch twice refused.
void add_menus(std::vector<line_case>& cases)
{
    const std::vector<std::string> files = {"a.crt", "b.prg"};
    const std::string ab = "a.crt b.prg";
    auto after = [&](std::vector<std::string> switches) {
        std::vector<std::string> arguments = files;
        arguments.insert(arguments.end(), switches.begin(), switches.end());
        return arguments;
    };
    for (std::string spelling : {"-m", "-M", "/m", "/M", "--menu", "-menu", "-mx", "-m.crt"}) {
        add(cases, "menu " + spelling, after({spelling}), menu(ab, "menu", ""));
        add(cases, "menu of one file " + spelling, {"game.prg", spelling}, menu("game.prg", "game", "game.prg"));
    }
    add(cases, "menu named", after({"-m", "games"}), menu(ab, "games", "games"));
    add(cases, "menu named with a folder", after({"-m", "out/my games"}), menu(ab, "out/my games", "out/my games"));
    add(cases, "menu named like a cartridge", after({"-m", "c.crt"}), menu(ab, "c.crt", "c.crt"));
    add(cases, "menu in the first file's folder", {"sub/a.crt", "b.prg", "-m"},
        menu("sub/a.crt b.prg", "sub/menu", ""));
    add(cases, "menu of one file named", {"game.crt", "-m", "games"}, menu("game.crt", "games", "games"));
    // Files of every kind go to the menu, which refuses what cannot go in.
    add(cases, "menu of any names", {"a.crt", "notes.txt", "x_U4.bin", "-m"},
        menu("a.crt notes.txt x_U4.bin", "menu", ""));
    add(cases, "menu of a pair is no join", {"game_U4.bin", "game_U3.bin", "-m", "g"},
        menu("game_U4.bin game_U3.bin", "g", "g"));
    for (const std::vector<std::string>& padded :
         {std::vector<std::string>{"-m", "games", "-p"}, {"-p", "-m", "games"}, {"--pad", "--menu", "games"},
          {"-m", "games", "/P"}, {"-m", "-p"}, {"-p", "-m"}}) {
        bool named = padded.size() == 3;
        add(cases, "menu " + padded.front() + " " + padded.back(), after(padded),
            menu(ab, named ? "games" : "menu", named ? "games" : "", " pad"));
    }
    for (const std::vector<std::string>& started :
         {std::vector<std::string>{"-s", "-m", "games"}, {"-s", "-m"}, {"-p", "-s", "-m", "games"},
          {"-s", "-m", "games", "-p"}}) {
        bool padded = std::find(started.begin(), started.end(), "-p") != started.end();
        bool named = std::find(started.begin(), started.end(), "games") != started.end();
        add(cases, "menu with -s ignored " + started.front() + " " + started.back(), after(started),
            menu(ab, named ? "games" : "menu", named ? "games" : "", padded ? " pad" : ""));
    }
    add(cases, "one file -p -s menu", {"game.crt", "-p", "-s", "-m"}, menu("game.crt", "game", "game.crt", " pad"));
    // Before -m: the name is not a switch and not among the switches refused.
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"-l", "-m"}, {"-j", "-m", "games"}, {"-p", "-m", "-p"}, {"-p", "-m", "games", "-p"},
          {"-m", "-p", "--pad"}, {"-s", "-s", "-m"}}) {
        std::string given;
        for (const std::string& word : refused)
            if (switch_of(word) != switch_word::none)
                given += (given.empty() ? "" : " ") + word;
        add(cases, "menu " + given + " refused", after(refused), apart(given));
        std::vector<std::string> one_file = {"game.crt"};
        one_file.insert(one_file.end(), refused.begin(), refused.end());
        add(cases, "menu of one file " + given + " refused", one_file, apart(given));
    }
    add(cases, "a name after -p is none", after({"-p", "games"}), converts("a.crt"));
}

// -m among the words after the first makes a menu's run, and after -m and
// its name only -p may follow: every other word is named, as given, and
// the -p among them is not.
void add_words_after_menus(std::vector<line_case>& cases)
{
    struct refused {
        std::vector<std::string> arguments;
        std::string words;
    };
    const std::vector<refused> runs = {
        {{"a.crt", "b.prg", "-m", "games", "junk"}, "junk"},
        {{"a.crt", "-m", "games", "b.prg"}, "b.prg"},
        {{"a.crt", "-m", "b.crt", "c.crt"}, "c.crt"},
        {{"game.crt", "-m", "games", "x", "-l"}, "x -l"},
        {{"a.crt", "b.prg", "-m", "games", "-p", "x"}, "x"},
        {{"a.crt", "b.prg", "-m", "games", "x", "--pad"}, "x"},
        {{"a.crt", "b.prg", "-m", "games", "-p", "-p", "x"}, "x"},
        {{"a.crt", "b.prg", "-m", "-l"}, "-l"},
        {{"a.crt", "b.prg", "-m", "games", "--list"}, "--list"},
        {{"a.crt", "b.prg", "-m", "-j"}, "-j"},
        {{"a.crt", "b.prg", "-m", "games", "-s"}, "-s"},
        {{"a.crt", "b.prg", "-m", "-s"}, "-s"},
        {{"a.crt", "b.prg", "-m", "games", "-s", "-p"}, "-s"},
        {{"a.crt", "b.prg", "-p", "-s", "-m", "games", "-s"}, "-s"},
        {{"a.crt", "b.prg", "-m", "games", "-m"}, "-m"},
        {{"a.crt", "b.prg", "-m", "-M"}, "-M"},
        {{"a.crt", "b.prg", "-m", "x", "-m", "y"}, "-m y"},
        {{"a.crt", "b.prg", "-l", "-m", "games", "x"}, "x"},
        {{"a.crt", "-m", "games", "two  blanks", "-x", "%n"}, "two  blanks -x %n"},
        {{"-m", "a.crt", "-m", "games", "b.crt"}, "b.crt"},
        {{"a.crt", "--menu", "games", "-P", "b.prg"}, "b.prg"},
        {{"game.crt", "-p", "-m", "-s"}, "-s"},
    };
    for (const refused& run : runs) {
        std::string name = "after the menu";
        for (const std::string& word : run.arguments)
            name += " " + word;
        add(cases, name, run.arguments, after_menu(run.words));
    }
    // -m as the first word is a file's name.
    add(cases, "-m first and no other", {"-m", "games", "x"}, "convert -m > _U4.bin _U3.bin");
    add(cases, "-p after the menu's name", {"a.crt", "b.prg", "-m", "games", "-p"}, menu("a.crt b.prg", "games", "games", " pad"));
}

std::vector<line_case> line_cases()
{
    std::vector<line_case> cases;
    add_spellings(cases);
    add_first_place(cases);
    add_one_file_orders(cases);
    add_several_files(cases);
    add_menus(cases);
    add_words_after_menus(cases);
    return cases;
}

bool is_read(word_use use)
{
    return use == word_use::cartridge || use == word_use::lone_chip_image || use == word_use::joined_u4
        || use == word_use::joined_u3 || use == word_use::menu_entry;
}

// Every word after the program's name has its role, and the words that a
// job reads are its inputs (for a join of one file, -j, the word is the
// cartridge it writes).
void expect_roles_of_words(const command_line& line, const std::vector<std::string>& words)
{
    ASSERT_EQ(line.roles.size(), words.size());
    for (std::size_t at = 0; at < line.jobs.size(); ++at) {
        std::vector<std::string> read;
        bool writes = false;
        for (std::size_t word = 0; word < words.size(); ++word) {
            if (line.roles[word].job != at)
                continue;
            if (is_read(line.roles[word].use))
                read.push_back(words[word]);
            writes |= line.roles[word].use == word_use::join_output;
        }
        if (words.empty() || writes)
            continue;
        std::vector<std::string> inputs = inputs_of(line.jobs[at]);
        std::sort(read.begin(), read.end());
        std::sort(inputs.begin(), inputs.end());
        EXPECT_EQ(read, inputs) << "job " << at;
    }
}

void gives_the_jobs_or_the_refusal_expected(const line_case& c)
{
    std::vector<std::string> arguments = {"romtwine"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    command_line line = parse_command_line(arguments);
    EXPECT_EQ(described(line), c.expected);
    expect_roles_of_words(line, c.arguments);
}

const bool lines_registered =
    register_named<line_case>("table/command_line_reading", "gives_the_jobs_or_the_refusal_expected", line_cases(),
                              gives_the_jobs_or_the_refusal_expected, true);

// The output names: the name less its last four characters (code points of
// UTF-8, a byte that is none counting as one), never reaching into the
// folder part.
struct naming {
    std::string input;
    std::string stem;
};

std::vector<naming> namings()
{
    std::vector<naming> cases = {
        {"game.crt", "game"},
        {"game.rom", "game"},
        {"cart.bin.crt", "cart.bin"},
        {"game", ""},
        {"abc", ""},
        {"", ""},
        {"carts/ab", "carts/"},
        {"carts/abc", "carts/"},
        {"carts/abcd", "carts/"},
        {"carts/abcde", "carts/a"},
        {"my carts/big game.crt", "my carts/big game"},
        {"Grüße.crt", "Grüße"},
        {"игра.crt", "игра"},
        {"é123", ""},
        {"Spieleé", "Spi"},
        {"Spieleé.crt", "Spieleé"},
        {"ÄÖÜß", ""},
        {"日本語字", ""},
        {"x日本語字", "x"},
        {"🎮🎮🎮🎮🎮", "🎮"},
        {"carts/é12", "carts/"},
        {"carts/ééééé", "carts/é"},
        // Bytes that are no UTF-8: each counts as one.
        {"\xC3" "123", ""},
        {"a\xC3" "123", "a"},
        {"\xFF\xFE\xFD\xFC\xFB", "\xFF"},
        {"\xC0\xAF" "ab", ""},            // an overlong '/'
        {"\xED\xA0\x80" "a", ""},         // a surrogate
        {"x\xF4\x90\x80\x80", "x"},        // past U+10FFFF
        {"xyz\xE2\x82", "x"},              // cut short: two bytes, two characters...
        {"ab\xE2\x82\xAC" "123", "ab"},    // ...whole: one
    };
    if (long_slash_switches) {
        cases.push_back({"carts\\ab", "carts\\"});
        cases.push_back({"c:ab", "c:"});
        cases.push_back({"c:é123", "c:"});
    } else {
        cases.push_back({"carts\\ab", "cart"});
        cases.push_back({"c:ab", ""});
    }
    return cases;
}

void are_the_name_less_its_last_four_characters(const naming& n)
{
    job work;
    work.cartridge_name = n.input;
    derive_chip_names(work);
    EXPECT_EQ(work.u4_name, n.stem + "_U4.bin");
    EXPECT_EQ(work.u3_name, n.stem + "_U3.bin");
}

// Named by their place: the names themselves are no GoogleTest names.
std::vector<table_case<naming>> naming_cases()
{
    std::vector<table_case<naming>> cases;
    for (const naming& n : namings())
        cases.push_back({"name", [n] { return n; }});
    return cases;
}

const bool names_registered = register_cases<naming>("table/output_names", "are_the_name_less_its_last_four_characters",
                                                     naming_cases(), are_the_name_less_its_last_four_characters, true);

}  // namespace
