// The page's report of a run, read natively: the run function called
// in-process with the report as its observer, in a fresh folder, as the page
// calls it. Each job's refusal is the sentence that the console printed for
// its failure; each word of the command line says what the run made of it;
// the notes say where a name or a switch is not taken as it reads.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "captured_output.h"
#include "case_table.h"
#include "crt_builder.h"
#include "program_runner.h"
#include "entry/run_report.h"

namespace {

using crt::bytes;

// Takes the image by value, so the caller's bytes stay as they were and the patched copy is
// returned. Offsets 0x18 and 0x19 are the EXROM and GAME bytes of the .crt header. Nothing checks
// the length: the file must hold at least 0x1A bytes.
bytes with_lines(bytes file, unsigned exrom, unsigned game)
{
    file[0x18] = (unsigned char)exrom;
    file[0x19] = (unsigned char)game;
    return file;
}

// A normal 8K cartridge that the KERNAL starts: CBM80 at $8004.
bytes normal_8k()
{
    bytes rom = crt::pattern(bank_size, 3);
    // Two little-endian vectors, cold start and warm start, both $8009, then the five signature
    // bytes at offset 4, which is $8004. $8009 is the first byte after these nine, so the start
    // address falls in the pattern; the tests only need the signature to be found.
    const unsigned char start[] = {0x09, 0x80, 0x09, 0x80, 0xC3, 0xC2, 0xCD, 0x38, 0x30};
    std::copy(std::begin(start), std::end(start), rom.begin());
    return with_lines(crt::image({{0, 0x8000, rom}}, 0), 0, 1);
}

// Gives no hardware type, so the image gets the default one, which the menu case at the end of the
// table expects to be EasyFlash. One packet lies at $8000 and one at $E000, so that both chips get
// contents.
bytes easyflash()
{
    return crt::image({{0, 0x8000, crt::pattern(bank_size, 1)}, {0, 0xE000, crt::pattern(bank_size, 2)}});
}

bytes cut_short()
{
    // With a 64-byte file header and 16 + 8192 bytes for each packet, the second packet starts at
    // 64 + 8208 = 8272, the offset in the expected refusal. Taking 100 bytes off the end leaves
    // that packet's own header whole and shortens only its data.
    bytes file = easyflash();
    file.resize(file.size() - 100);
    return file;
}

// The name is relative to the case's folder, and the arguments use it in the same form.
struct file {
    std::string name;
    bytes contents;
};

struct report_case {
    std::string name;
    std::vector<file> files;
    std::vector<std::string> arguments;  // after the program's own name
    int status;
    // Must be complete, since the number of refusals in the report is compared with the size of
    // this list. Written unescaped: the console is searched for the sentence as it stands, the
    // report for its JSON form.
    std::vector<std::string> refusals;   // in the report as "refusal", and printed as the failures' texts
    // Plain substrings, already escaped as JSON. One may stop in mid-object, as those ending in a
    // comma do, to leave the rest of the text open.
    std::vector<std::string> fields;     // JSON texts that the report holds, word for word
    std::vector<std::string> absent = {};
};

const std::string program = "program.prg";
// A load address, $0801 with its low byte first, then a single RTS: the smallest program that can
// be an entry of a menu.
const bytes program_bytes = {0x01, 0x08, 0x60};

// Each entry pairs the case's title with a function that builds the case, so the images are made
// when that function is called and not while the table is put together.
std::vector<table_case<report_case>> report_cases()
{
    return {
        {"a conversion: done, both images made, no refusal",
         [] {
             return report_case{"", {{"easy.crt", easyflash()}}, {"easy.crt"}, 0, {},
                                {R"("done":true,"made":["easy_U4.bin","easy_U3.bin"])",
                                 R"({"word":"easy.crt","use":"cartridge","job":0,"says":"to be converted into easy_U4.bin and easy_U3.bin"})",
                                 R"("notes":[])"},
                                {"\"refusal\""}};
         }},
        {"a packet cut short: the walk's sentence, nothing made",
         [] {
             return report_case{"", {{"cut.crt", cut_short()}}, {"cut.crt"}, 16,
                                {"CHIP packet at offset 8272 is cut short by the end of the file."},
                                {R"("done":false,"made":[])"}};
         }},
        {"no header: the sentence's own quotes escaped",
         [] {
             return report_case{"", {{"notes.txt", bytes{'h', 'i'}}}, {"notes.txt"}, 4,
                                {R"(Indata is missing valid .crt file header: "C64 CARTRIDGE   ".)"},
                                {R"("refusal":"Indata is missing valid .crt file header: \"C64 CARTRIDGE   \".")"}};
         }},
        {"start-up code for a freezer: its refusal filled with the header's lines",
         [] {
             // Type 1 and two zero lines are what the refusal has to repeat, so changing either
             // here means changing the sentence too.
             return report_case{"", {{"freezer.crt", with_lines(crt::image({{0, 0x8000, crt::pattern(bank_size, 4)}}, 1), 0, 0)}},
                                {"freezer.crt", "-s"}, 32,
                                {"Start-up code can be added to a normal 8K or 16K cartridge (hardware type 0) or an "
                                 "Ocean one (type 5), not to hardware type 1 with EXROM line 0, GAME line 0."},
                                {}};
         }},
        {"a drop of a cartridge, a pair, a lone chip image and a missing file",
         [] {
             // Jobs are numbered by the first word that belongs to them: pair_U3.bin opens job 0,
             // and pair_U4.bin, though fourth, goes back to it. The upper-case .CRT still counts
             // as a cartridge's name. Status 5 joins the 4 that a missing header gives alone in
             // the case of notes.txt with 1 for the file that is not there.
             return report_case{"",
                                {{"easy.crt", easyflash()}, {"pair_U4.bin", crt::pattern(100, 5)},
                                 {"pair_U3.bin", crt::pattern(100, 6)}, {"odd_U3.bin", crt::pattern(10, 7)}},
                                {"pair_U3.bin", "easy.crt", "odd_U3.bin", "pair_U4.bin", "gone.CRT", "-p"}, 5,
                                {R"(Indata is missing valid .crt file header: "C64 CARTRIDGE   ".)",
                                 "Input file error: \ngone.CRT"},
                                {R"({"word":"pair_U3.bin","use":"joinedU3","job":0,"says":"to be joined with pair_U4.bin into pair.crt, as its U3 image"})",
                                 R"({"word":"easy.crt","use":"cartridge","job":1,"says":"to be converted into easy_U4.bin and easy_U3.bin, padded to 512 kB"})",
                                 R"({"word":"odd_U3.bin","use":"loneChipImage","job":2,"says":"read as a cartridge to be converted into odd_U3_U4.bin and odd_U3_U3.bin, padded to 512 kB: a chip image is joined only with the other chip's image of the same name, among several files"})",
                                 R"({"word":"pair_U4.bin","use":"joinedU4","job":0,"says":"to be joined with pair_U3.bin into pair.crt, as its U4 image"})",
                                 R"({"word":"gone.CRT","use":"cartridge","job":3,)",
                                 R"({"word":"-p","use":"switch","job":null,"says":"a switch"})",
                                 R"("notes":["odd_U3.bin: read as a cartridge to be converted into odd_U3_U4.bin and odd_U3_U3.bin, padded to 512 kB: a chip image is joined only with the other chip's image of the same name, among several files.","A join writes a cartridge file, which is never padded."])",
                                 R"("made":["pair.crt"])", R"("made":["easy_U4.bin","easy_U3.bin"])"}};
         }},
        {"a name that is no cartridge: the first name alone",
         [] {
             // One unsuitable name changes how the whole command line is read: even -p, which
             // comes after it, is not looked at.
             return report_case{"", {{"easy.crt", easyflash()}, {"notes.txt", bytes{'h', 'i'}}},
                                {"easy.crt", "notes.txt", "-p"}, 0, {},
                                {R"({"word":"notes.txt","use":"notLookedAt","job":null,"says":"not looked at: it names no cartridge (.crt) and no chip image (_U4.bin, _U3.bin), so the names are not several files, and easy.crt is run alone"})",
                                 R"({"word":"-p","use":"notLookedAt","job":null,"says":"not looked at: notes.txt names no cartridge (.crt) and no chip image (_U4.bin, _U3.bin), so the names are not several files, and easy.crt is run alone"})",
                                 R"("notes":["notes.txt: not looked at: it names no cartridge)"}};
         }},
        {"an output that is another file's input: refused, named",
         [] {
             // Converting easy.crt would write easy_U4.bin, the second job's input, so the first
             // job is refused. The second still runs: with no U3 partner the chip image is read as
             // a cartridge and fails for its missing header. Status 6 is 2 for the first with 4
             // for the second.
             return report_case{"", {{"easy.crt", easyflash()}, {"easy_U4.bin", crt::pattern(10, 8)}},
                                {"easy.crt", "easy_U4.bin"}, 6,
                                {"Output file is also used by another file of this run: easy_U4.bin",
                                 R"(Indata is missing valid .crt file header: "C64 CARTRIDGE   ".)"},
                                {}};
         }},
        {"switches that do not go together: the run's refusal, no job",
         [] {
             // The refusal belongs to the run and not to a job, so it is counted once although the
             // list of jobs is empty.
             return report_case{"", {{"easy.crt", easyflash()}}, {"easy.crt", "-p", "-l"}, 1,
                                {"These switches do not go together: -p -l"},
                                {R"({"word":"easy.crt","use":"notRun","job":null,"says":"not run: the switches do not go together"})",
                                 R"("jobs":[])"}};
         }},
        {"a menu with -s: its entries, its name, and the note that the menu starts them",
         [] {
             // A menu is one job, so both entries and the name share job 0. Entries are numbered
             // from 1, in the order of the arguments.
             return report_case{"", {{"game.crt", normal_8k()}, {program, program_bytes}},
                                {"game.crt", program, "-s", "-m", "games"}, 0, {},
                                {R"({"word":"game.crt","use":"menuEntry","job":0,"says":"entry 1 of the menu in games_U4.bin and games_U3.bin"})",
                                 R"({"word":"program.prg","use":"menuEntry","job":0,"says":"entry 2 of the menu in games_U4.bin and games_U3.bin"})",
                                 R"({"word":"games","use":"menuName","job":0,)",
                                 R"("notes":["A menu gets no start-up code: its menu starts every entry itself."])",
                                 R"("made":["games_U4.bin","games_U3.bin"])"}};
         }},
        // One answer for the listing, -s and the menu: the kind from the lines, the line on -s from -s's images.
        {"the listing of an Ultimax cartridge at $F000: its kind, and -s places it so that it starts",
         [] {
             bytes romh = crt::pattern(0x1000, 4);
             // The 4K packet starts at $F000, so the reset vector at $FFFC is at offset 0xFFC. It
             // holds $F000, low byte first, and so points to the 0x78 put at offset 0.
             romh[0] = 0x78, romh[0xFFC] = 0x00, romh[0xFFD] = 0xF0;
             // The EXROM byte is 2 and not 1, yet the kind must still be Ultimax: a nonzero byte
             // has to count as a high line.
             return report_case{"", {{"ult.crt", with_lines(crt::image({{0, 0xF000, romh}}, 0), 2, 0)}},
                                {"ult.crt", "-l"}, 0, {},
                                {R"("kind":"Ultimax")",
                                 R"("startUpLine":"With -s, romtwine places its packets where an EasyFlash shows them, and an EasyFlash starts it.")"}};
         }},
        {"the listing of an 8K cartridge without CBM80: -s works, the KERNAL does not start it",
         [] {
             // Has the same lines as normal_8k() but no signature: the kind must follow from the
             // lines alone, the sentence on starting from the ROM's contents.
             return report_case{"", {{"plain.crt", with_lines(crt::image({{0, 0x8000, crt::pattern(bank_size, 5)}}, 0), 0, 1)}},
                                {"plain.crt", "-l"}, 0, {},
                                {R"("kind":"normal 8K")",
                                 R"("startUpLine":"With -s: no CBM80 at $8004: the KERNAL will not start this cartridge.")"}};
         }},
        {"a menu that refuses an Ultimax cartridge whose vector points to a blank byte",
         [] {
             bytes romh = crt::pattern(bank_size, 6);
             // In an 8K packet at $E000 the vector is at offset 0x1FFC. It holds $9000, which this
             // one packet, $E000 to $FFFF, does not cover, so the target is blank.
             romh[0x1FFC] = 0x00, romh[0x1FFD] = 0x90;
             return report_case{"", {{"blank.crt", with_lines(crt::image({{0, 0xE000, romh}}, 0), 1, 0)}, {program, program_bytes}},
                                {program, "blank.crt", "-m"}, 32, {"1 of 2 files cannot go into a menu."},
                                {R"("sentence":"blank.crt cannot go into a menu: an Ultimax cartridge starts from its reset )"
                                 R"(vector at $FFFC, and this one points to a blank byte.")"}};
         }},
        {"a menu that refuses an EasyFlash cartridge: the sentence names it",
         [] {
             // The reason for a single file stands under "fileRefusals" as a "sentence", so only
             // the menu's own sentence counts as a "refusal".
             return report_case{"", {{"easy.crt", easyflash()}, {program, program_bytes}},
                                {program, "easy.crt", "-m"}, 32, {"1 of 2 files cannot go into a menu."},
                                {R"("made":[])", R"("fileRefusals":[{"file":"easy.crt","sentence":"easy.crt is an EasyFlash )"
                                                 R"(cartridge: it fills the chips from bank 0 and needs a cartridge of its own."}])"}};
         }},
    };
}

// A JSON string's text, as the report writes it.
std::string json_string(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n') {
            out += "\\u000a";
            continue;
        }
        out += c;
    }
    return out;
}

std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // Goes on one character after each match, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

void reports_what_the_run_did(const report_case& c)
{
    temp_dir dir;
    for (const file& f : c.files)
        write_file(dir.path() / f.name, f.contents);
    const std::filesystem::path kept = std::filesystem::current_path();
    // The arguments are bare names and the outputs go beside them, so the run has to happen inside
    // the case's folder. The current folder belongs to the whole process, which is why the old one
    // is kept and set again after the run.
    std::filesystem::current_path(dir.path());
    std::vector<std::string> arguments = {"romtwine"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    run_report report;
    std::string console;
    int status;
    {
        // Lives only in this block, so the text is read before it ends and the checks below print
        // outside the capture.
        captured_output output;
        status = run(arguments, &report).status;
        console = output.text();
    }
    std::filesystem::current_path(kept);
    const std::string text = report.text(arguments, status);

    EXPECT_EQ(status, c.status) << console;
    // The opening brace makes the status the report's first member, and the comma ends the number:
    // without it, an expected 1 would also match 16.
    EXPECT_NE(text.find("{\"status\":" + std::to_string(c.status) + ","), std::string::npos) << text;
    // Catches a refusal that no case expects; the loop below only finds the ones that are listed.
    EXPECT_EQ(count_of(text, "\"refusal\":"), c.refusals.size()) << text;
    for (const std::string& refusal : c.refusals) {
        EXPECT_NE(text.find("\"refusal\":\"" + json_string(refusal) + "\""), std::string::npos)
            << "no refusal " << refusal << " in\n" << text;
        // Looks for the closing line right after the sentence, so a refusal that the console
        // prints with more words behind it does not pass.
        EXPECT_NE(console.find(refusal + "\n Program will exit"), std::string::npos)
            << "the console does not print " << refusal << ":\n" << console;
    }
    for (const std::string& field : c.fields)
        EXPECT_NE(text.find(field), std::string::npos) << "no " << field << " in\n" << text;
    for (const std::string& part : c.absent)
        EXPECT_EQ(text.find(part), std::string::npos) << part << " in\n" << text;
}

// Initialising this constant registers the cases before main runs, as GoogleTest needs them known
// before it starts the tests. It stays below `program` and `program_bytes`, because such objects
// are initialised in the order of their definitions within a file.
const bool registered = register_cases<report_case>("table/page_report", "reports_what_the_run_did", report_cases(),
                                                    reports_what_the_run_did);

}  // namespace
