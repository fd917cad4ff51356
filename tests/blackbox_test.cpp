// The program run as a user runs it: each case builds its input files in a
// fresh directory, runs the program there with standard input at its end,
// and checks the exact console bytes, the exit status and the files left.

#include <map>
#include <optional>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "chip_sizes.h"
#include "cli_table.h"
#include "crt_builder.h"
#include "example_cartridge.h"
#include "walk_texts.h"

namespace {

using crt::bytes;
using crt::packet;
using crt::operator+;
using crt::operator+=;
using crt::bank_data;
using crt::on;

// A chip file: 0xFF up to `length`, with the given data at the given offsets.
bytes chip_file(std::size_t length, const std::map<std::size_t, bytes>& placed = {})
{
    bytes file(length, 0xFF);
    // The copy has no bound of its own, so a block must end at or before `length`. The map runs in
    // order of offset: where two blocks overlap, the one that starts later has the last word.
    for (const auto& [offset, data] : placed)
        std::copy(data.begin(), data.end(), file.begin() + long(offset));
    return file;
}

// The banks of U4, then those of U3.
std::vector<packet> both_chips(unsigned first, unsigned last)
{
    // The order decides the file offsets that the cases count on. both_chips(0, 7) gives 16
    // packets of 16 + 8192 bytes, so U4 bank 0 stands at 64 and U3 bank 0, the ninth packet, at 64
    // + 8 * 8208 = 65728.
    return crt::banks(on::u4, first, last) + crt::banks(on::u3, first, last);
}

// The chip image expected when just the banks from `first` to `last` hold data: what lies before
// them and after them is 0xFF. `length` tells the two kinds of output apart: 8 * bank_size for
// banks 0 to 7 is the file of a plain run, and chip_size is the file that -p makes of the same
// banks. It must reach at least to the end of bank `last`.
bytes chip_of_banks(unsigned first, unsigned last, bool u4, std::size_t length)
{
    std::map<std::size_t, bytes> placed;
    for (unsigned bank = first; bank <= last; ++bank)
        placed[bank * bank_size] = bank_data(bank, u4);
    return chip_file(length, placed);
}

// Nothing is written here: the result is a step that is later called with the case's directory, as
// posix_absolute_path does by hand. Leaving the hardware type out gives an EasyFlash image, which
// converts without the hardware warning.
setup_step writes_image(const std::string& name, const std::vector<packet>& packets,
                                                  unsigned hardware_type = crt::easyflash)
{
    return writes(name, crt::image(packets, hardware_type));
}

// Built once, when a case first needs them.
const std::vector<packet>& eight_banks()
{
    // The table is put together during static initialisation, so this is a static inside a
    // function: it is built at the first call, whenever that comes, and later calls share the same
    // 16 packets.
    static const std::vector<packet> packets = both_chips(0, 7);
    return packets;
}

const bytes& u4_eight()
{
    // Without -p an output ends with the last byte that a packet wrote, so eight banks make 8 *
    // 8192 = 65536 bytes and not a whole chip of 524288.
    static const bytes chip = chip_of_banks(0, 7, true, 8 * bank_size);
    return chip;
}

const bytes& u3_eight()
{
    static const bytes chip = chip_of_banks(0, 7, false, 8 * bank_size);
    return chip;
}

const bytes& eight_bank_image()
{
    // This is 64 + 16 * 8208 = 131392 bytes long. Cases that cut or damage the image work on
    // copies of it, since the one object is shared by them all.
    static const bytes file = crt::image(eight_banks());
    return file;
}

std::vector<expected_file> eight_bank_files()
{
    return {{"game_U4.bin", u4_eight()}, {"game_U3.bin", u3_eight()}};
}

// Used while all_cases() runs, which happens when `registered` is initialised at the end of the
// file. Objects of one source file are initialised in the order of their definitions, so this
// string and the other texts at file scope have to stand above `registered`.
const std::string game = "game.crt";

// The run of a name that is no file: its name blocks and the input error.
table_case<cli_case> missing_input(const std::string& name, const std::string& u4, const std::string& u3,
                                   platform where = platform::both)
{
    // The step is null, so the directory stays empty and the run must end with status 1. An
    // expected file of std::nullopt means that no such file may be there, whereas bytes{}
    // elsewhere asks for a file of length zero. The captures are copies because the case runs long
    // after the references in the parameter list are gone.
    return {"input name " + name, [=] {
                return cli_case{nullptr, {name}, texts::start(name, u4, u3) + texts::input_error(name), 1,
                                {{u4, std::nullopt}, {u3, std::nullopt}}};
            },
            where};
}

// Every spelling of the switches, and the output names of every kind of
// name, are read in-process (command_line_test.cpp); here a few runs of
// each, and the readings that Windows gives the Windows program.
void add_help_cases(cli_cases& cases)
{
    // A -p follows the help switch in these runs and must change nothing: the help text comes out,
    // the status is 0 and no output file appears.
    for (std::string argument : {"-h", "/?", "--help"})
        cases.push_back({"help " + argument, [=] {
                             return cli_case{nullptr, {argument, "-p"}, texts::help(), 0,
                                             chip_outputs("", left::absent)};
                         }});
    // Off Windows a word longer than two characters that starts with '/' is a path.
    cases.push_back(missing_input("/help", "/_U4.bin", "/_U3.bin", platform::posix_only));
    // The Windows program takes a word for help by its first two characters, whatever follows. So
    // even /hx.crt, which looks like a file name, prints the help there, while /help in the case
    // above is an input path on the other platforms.
    for (std::string argument : {"/?x", "/help", "/hx.crt"})
        cases.push_back({"help " + argument, [=] {
                             return cli_case{nullptr, {argument}, texts::help(), 0, chip_outputs("", left::absent)};
                         }, platform::windows_only});
    // The dash switches are told apart by case: -H is an input name. It has fewer than the four
    // characters that are taken off a name, so nothing is left before _U4.bin and _U3.bin.
    cases.push_back(missing_input("-H", "_U4.bin", "_U3.bin"));

    cases.push_back({"version", [] {
                         return cli_case{nullptr, {"--version"}, texts::version(ROMTWINE_EXPECTED_VERSION), 0,
                                         chip_outputs("", left::absent)};
                     }});
    // The image is really there, so a program that went on after printing its version would add
    // the texts of a conversion and fail the comparison of the output.
    cases.push_back({"version before a file", [] {
                         return cli_case{writes_image(game, eight_banks()), {"--version", game},
                                         texts::version(ROMTWINE_EXPECTED_VERSION), 0, chip_outputs("", left::absent)};
                     }});
    // One upper-case letter makes the word an input name. Its last four characters go, as with a
    // real ending: --Version becomes --Ver, and the outputs are --Ver_U4.bin and --Ver_U3.bin.
    cases.push_back(missing_input("--Version", "--Ver_U4.bin", "--Ver_U3.bin"));
    const bytes u4 = bank_data(0, true, 256);
    // The word has to match the switch as a whole, so --version.crt is converted like any other
    // file. The image has no packet for U3, and the U3 file is still made, with no bytes in it.
    cases.push_back({"input name --version.crt", [=] {
                         return cli_case{writes_image("--version.crt", {{0, 0x8000, u4}}), {"--version.crt"},
                                         texts::start("--version.crt") + texts::done(), 0,
                                         {{"--version_U4.bin", u4}, {"--version_U3.bin", bytes{}}}};
                     }});
}

// The rule behind these cases: the last four characters of the input name go, whatever they are,
// and _U4.bin or _U3.bin takes their place. A name part with four characters or fewer leaves
// nothing of itself. The image converted is the same small one throughout, 256 bytes in U4, since
// just the names matter here.
void add_name_cases(cli_cases& cases)
{
    const std::vector<packet> one_bank = {{0, 0x8000, bank_data(0, true, 256)}};
    const bytes u4 = bank_data(0, true, 256);
    struct naming {
        std::string input, u4, u3;
        std::string what = "";  // the case's name, when not the input's
    };
    // The names beyond ASCII tell characters from bytes. Spieleé has 7 characters in 8 bytes:
    // taking off four characters leaves Spi, taking off four bytes would leave Spie. With é123 a
    // count in bytes would leave the first half of é in the output's name.
    std::vector<naming> namings = {
        {"game.rom", "game_U4.bin", "game_U3.bin"},
        {"abc", "_U4.bin", "_U3.bin"},
        // The four characters taken off never reach into the folder's name.
        {"carts/ab", "carts/_U4.bin", "carts/_U3.bin"},
        {"carts/game.crt", "carts/game_U4.bin", "carts/game_U3.bin"},
        {"my carts/big game.crt", "my carts/big game_U4.bin", "my carts/big game_U3.bin"},
        {"Grüße.crt", "Grüße_U4.bin", "Grüße_U3.bin"},
        {"игра.crt", "игра_U4.bin", "игра_U3.bin"},
        // Characters, not bytes: never half of one.
        {"é123", "_U4.bin", "_U3.bin"},
        {"Spieleé", "Spi_U4.bin", "Spi_U3.bin"},
        {"Spieleé.crt", "Spieleé_U4.bin", "Spieleé_U3.bin"},
        {"日本語字", "_U4.bin", "_U3.bin"},
        {"x🎮🎮🎮🎮", "x_U4.bin", "x_U3.bin"},
    };
    std::string deep;
    // The levels run from 10 to 34, so that the numbers have two digits and each folder adds 13
    // characters: 25 * 13 = 325 in all. A single folder name stays at 12 characters, so it is the
    // length of the whole path that is tried and not that of one name.
    for (int level = 10; level < 35; ++level)
        deep += "directory_" + std::to_string(level) + "/";  // past 255 and 260 characters
    namings.push_back({deep + "game.crt", deep + "game_U4.bin", deep + "game_U3.bin", "a path of 25 folders"});
    // The case is named after its input, except for the long path, whose `what` keeps 325
    // characters out of the test's name.
    for (const naming& n : namings)
        cases.push_back({"names from " + (n.what.empty() ? n.input : n.what), [=] {
                             return cli_case{writes_image(n.input, one_bank), {n.input},
                                             texts::start(n.input, n.u4, n.u3) + texts::done(), 0,
                                             {{n.u4, u4}, {n.u3, bytes{}}}};
                         }});
    // The file is set up and looked for with a slash, while the program is given a backslash. The
    // texts must show the names as the user typed them, with the backslash kept in the output
    // names too.
    cases.push_back({"backslash path", [=] {
                         return cli_case{writes_image("carts/game.crt", one_bank), {"carts\\game.crt"},
                                         texts::start("carts\\game.crt", "carts\\game_U4.bin", "carts\\game_U3.bin") + texts::done(),
                                         0, {{"carts/game_U4.bin", u4}, {"carts/game_U3.bin", bytes{}}}};
                     }, platform::windows_only});
    // On Windows '\\' and ':' end a folder's or a drive's part of a name too.
    cases.push_back({"names from carts\\ab", [=] {
                         return cli_case{writes_image("carts/ab", one_bank), {"carts\\ab"},
                                         texts::start("carts\\ab", "carts\\_U4.bin", "carts\\_U3.bin") + texts::done(),
                                         0, {{"carts/_U4.bin", u4}, {"carts/_U3.bin", bytes{}}}};
                     }, platform::windows_only});
    // Here the drive's part c: is kept and just ab is taken off, which is why the output is
    // c:_U4.bin. Counting four characters over the whole word would have removed the drive as
    // well.
    cases.push_back(missing_input("c:ab", "c:_U4.bin", "c:_U3.bin", platform::windows_only));
    // Off Windows a backslash is a character like any other, so carts\ab is a single name of 8
    // characters. Four of them go, which leaves cart, and the outputs land beside the input and
    // not in a folder.
    cases.push_back({"names from carts\\ab off Windows", [=] {
                         return cli_case{writes_image("carts\\ab", one_bank), {"carts\\ab"},
                                         texts::start("carts\\ab", "cart_U4.bin", "cart_U3.bin") + texts::done(), 0,
                                         {{"cart_U4.bin", u4}, {"cart_U3.bin", bytes{}}}};
                     }, platform::posix_only});
    // A byte that is no UTF-8 counts as one character (a name Windows cannot give).
    const std::string stray = "\xC3" "123";
    // 0xC3 opens a two-byte character in UTF-8, but the 1 after it cannot continue one. It counts
    // as a character by itself, so the name has four and nothing is left of it. The literal is
    // written in two parts because the digits would otherwise be read as more of the hexadecimal
    // escape.
    cases.push_back({"names from a byte that is no UTF-8", [=] {
                         return cli_case{writes_image(stray, one_bank), {stray},
                                         texts::start(stray, "_U4.bin", "_U3.bin") + texts::done(), 0,
                                         {{"_U4.bin", u4}, {"_U3.bin", bytes{}}}};
                     }, platform::posix_only});
    // With no argument the program falls back to the name easy.crt in the current folder, and the
    // output names follow from it by the usual rule. The case after this one shows that the
    // fallback is also the name in the input error when there is no such file.
    cases.push_back({"no argument reads easy.crt", [] {
                         return cli_case{writes_image("easy.crt", eight_banks()), {},
                                         texts::start("easy.crt") + texts::done(), 0,
                                         {{"easy_U4.bin", u4_eight()}, {"easy_U3.bin", u3_eight()}}};
                     }});
    cases.push_back({"no argument and no easy.crt", [] {
                         return cli_case{nullptr, {}, texts::start("easy.crt") + texts::input_error("easy.crt"), 1,
                                         chip_outputs("easy", left::absent)};
                     }});
}

void add_padding_cases(cli_cases& cases)
{
    // The expected files of a padded run: the same banks 0 to 7, but 0xFF up to the full 524288
    // bytes. It is a lambda so that these large images are made when a case runs and not while the
    // table is put together.
    const auto padded = [=] {
        return std::vector<expected_file>{{"game_U4.bin", chip_of_banks(0, 7, true, chip_size)},
                                          {"game_U3.bin", chip_of_banks(0, 7, false, chip_size)}};
    };
    // After a slash the letter's case does not matter, so /P pads like -p. As a word of two
    // characters it is a switch off Windows too.
    for (std::string argument : {"-p", "/P"})
        cases.push_back({"padding " + argument, [=] {
                             return cli_case{writes_image(game, eight_banks()), {game, argument},
                                             texts::start(game) + texts::done(), 0, padded()};
                         }});
    // A second word that is no switch: it and all after it are not looked at.
    cases.push_back({"no padding -x", [] {
                         // The -p is there to be overlooked: if it were still read after -x, the
                         // files would have 524288 bytes and not the 65536 that eight_bank_files()
                         // asks for.
                         return cli_case{writes_image(game, eight_banks()), {game, "-x", "-p"},
                                         texts::start(game) + texts::done(), 0, eight_bank_files()};
                     }});
    // The same command line as in the next case, with the opposite result: Windows reads /pad by
    // its first two characters as the padding switch, and elsewhere it is a path, hence no switch,
    // and the files keep their length.
    cases.push_back({"padding /pad", [=] {
                         return cli_case{writes_image(game, eight_banks()), {game, "/pad"},
                                         texts::start(game) + texts::done(), 0, padded()};
                     }, platform::windows_only});
    cases.push_back({"no padding /pad", [] {
                         return cli_case{writes_image(game, eight_banks()), {game, "/pad"},
                                         texts::start(game) + texts::done(), 0, eight_bank_files()};
                     }, platform::posix_only});
    // The first word is taken as the input name even if it would be a switch in second place. So
    // game.crt is there but not read, and the error names -p, whose two characters leave nothing
    // before _U4.bin.
    cases.push_back({"switch -p first is an input name", [] {
                         return cli_case{writes_image(game, eight_banks()), {"-p", game},
                                         texts::start("-p", "_U4.bin", "_U3.bin") + texts::input_error("-p"), 1,
                                         chip_outputs("", left::absent)};
                     }});
    // A chip that no packet writes gives an empty file in a plain run. With -p it becomes a whole
    // chip of 0xFF, so that both files have the size of the flash chip.
    cases.push_back({"padding with no packet for a chip", [] {
                         return cli_case{writes_image(game, crt::banks(on::u3, 0, 1)), {game, "-p"},
                                         texts::start(game) + texts::done(), 0,
                                         {{"game_U4.bin", chip_file(chip_size)}, {"game_U3.bin", chip_of_banks(0, 1, false, chip_size)}}};
                     }});
}

// A full image with a gap after the header that brings the file to the size
// wanted, announced by the header's length field.
constexpr std::size_t full_image_packets = 2 * chip_banks * (16 + bank_size);

bytes sized_image(std::size_t size)
{
    // The gap is what remains of `size` after the header and the packets: 1050688 leaves none,
    // since 64 + 128 * 8208 is just that, and 1059998 leaves 9310 zeros. `size` must not be below
    // 1050688, or the subtraction would cut into the header or wrap around.
    bytes file = crt::header();
    file.resize(size - full_image_packets, 0);
    // At this point the file ends with the gap, so its size is where the first packet will start.
    // Written after the packets were added, the field would announce the whole file. Without it
    // the gap would be more than 15 unannounced bytes, and the walk would stop.
    crt::put_big_endian(file, 16, 4, std::uint32_t(file.size()));
    for (const packet& p : both_chips(0, chip_banks - 1))
        file += crt::chip(p);
    return file;
}

void add_input_cases(cli_cases& cases)
{
    // A directory can be found under the name but not read as a file; it must give the same input
    // error and status 1 as a name that does not exist.
    cases.push_back({"input is a directory", [] { return cli_case{[](const fs::path& dir) { fs::create_directory(dir / "game.crt"); },
                     {game}, texts::start(game) + texts::input_error(game), 1, chip_outputs("game", left::absent)}; }});
    cases.push_back({"input missing", [] {
                         return cli_case{nullptr, {game}, texts::start(game) + texts::input_error(game), 1,
                                         chip_outputs("game", left::absent)};
                     }});

    // The signature has 16 characters, three of them blanks at its end. Together with the 64 bytes
    // of a whole header it sets the lengths tried below, which fall just short of one or the
    // other.
    const std::string signature = "C64 CARTRIDGE   ";
    const bytes full_header = crt::header();
    struct damaged_header {
        std::string name;
        bytes contents;
    };
    // Anything too short for a whole header counts as a wrong signature, with status 4. That holds
    // for 24 and 63 bytes too, where the signature itself is complete. The outputs must be absent,
    // so the header is checked before they are created.
    std::vector<damaged_header> headers = {
        {"empty", {}},
        {"14 signature characters", bytes(signature.begin(), signature.begin() + 14)},
        {"15 signature characters", bytes(signature.begin(), signature.begin() + 15)},
        {"24-byte header", bytes(full_header.begin(), full_header.begin() + 24)},
        {"63-byte header", bytes(full_header.begin(), full_header.begin() + 63)},
        {"lower-case signature", crt::image(eight_banks())},
    };
    // Reaches the lower-case entry as the last of the list, so a new entry has to go in before it.
    // The rest of that file is a complete image, so the one changed letter alone causes the
    // failure.
    headers.back().contents[0] = 'c';
    for (const damaged_header& h : headers)
        cases.push_back({"signature " + h.name, [=] {
                             return cli_case{writes(game, h.contents), {game},
                                             texts::start(game) + texts::signature_error(), 4,
                                             chip_outputs("game", left::absent)};
                         }});

    // A foreign hardware type brings a warning but no failure: the same files come out with status
    // 0. 0x2020 and 0x2100 hold the values 32 and 33 in one of their two bytes, so a program that
    // looked at a single byte of the field would miss the warning for one of them.
    for (unsigned type : {0u, 1u, 0x2020u, 0x2100u})
        cases.push_back({"hardware type " + std::to_string(type), [=] {
                             return cli_case{writes_image(game, eight_banks(), type), {game},
                                             texts::start(game) + texts::hardware_warning + texts::done(), 0,
                                             eight_bank_files()};
                         }});
    // Type 33 is taken like 32, without the warning.
    cases.push_back({"hardware type 33", [] {
                         return cli_case{writes_image(game, eight_banks(), 33), {game},
                                         texts::start(game) + texts::done(), 0, eight_bank_files()};
                     }});

    const auto full = [=] {
        return std::vector<expected_file>{{"game_U4.bin", chip_of_banks(0, 63, true, chip_size)},
                                          {"game_U3.bin", chip_of_banks(0, 63, false, chip_size)}};
    };
    cases.push_back({"full image", [=] {
                         return cli_case{writes(game, sized_image(1050688)), {game}, texts::start(game) + texts::done(),
                                         0, full()};
                     }});
    // 1059998 and 1059999 lie on the two sides of the limit for the size warning. The gap that
    // brings the file to that size is announced in the header, so no warning about stray bytes can
    // mix with the one that is tried here, and both runs must give the same full chips.
    cases.push_back({"size limit is silent", [=] {
                         return cli_case{writes(game, sized_image(1059998)), {game}, texts::start(game) + texts::done(),
                                         0, full()};
                     }});
    cases.push_back({"past the size limit warns", [=] {
                         return cli_case{writes(game, sized_image(1059999)), {game},
                                         texts::start(game) + texts::too_large_warning(game) + texts::done(), 0,
                                         full()};
                     }});
}

void add_walk_cases(cli_cases& cases)
{
    const bytes header = crt::header();
    // A walk that fails leaves both outputs there but empty, unlike a wrong signature, which
    // leaves none. The outputs are therefore created after the header is accepted and before the
    // packets are known to be good. The offset in the text is where the search ended: 64, the
    // file's end.
    cases.push_back({"header alone", [=] {
                         return cli_case{writes(game, header), {game}, texts::start(game) + texts::no_packet(64), 8,
                                         chip_outputs("game", left::empty)};
                     }});
    // A few bytes after the header and no packet at all: no packet found.
    cases.push_back({"header and 5 bytes", [=] {
                         return cli_case{writes(game, header + bytes(5, 0xEE)), {game},
                                         texts::start(game) + texts::no_packet(69), 8,
                                         chip_outputs("game", left::empty)};
                     }});
    // The cartridge's name lies inside the 64-byte header, and the search for packets begins after
    // it. If it began earlier, the CHIP in the name would pass for a packet with nonsense in its
    // fields.
    cases.push_back({"CHIP in the cartridge name is no packet", [] {
                         return cli_case{writes(game, crt::header(32, "CHIPCHIPCHIP")), {game},
                                         texts::start(game) + texts::no_packet(64), 8,
                                         chip_outputs("game", left::empty)};
                     }});
    // The same with real packets behind the header: these have to be found at 64 as usual and give
    // the same files as an image with an ordinary name.
    cases.push_back({"CHIP in the name before packets", [] {
                         return cli_case{writes(game, crt::image(eight_banks(), 32, "CHIP CHIP")), {game},
                                         texts::start(game) + texts::done(), 0, eight_bank_files()};
                     }});

    bytes trailing = crt::image(eight_banks()) + bytes(12, 0xEE);
    // Twelve bytes after the last packet are few enough to be passed over with a warning. The
    // conversion still counts as done, with status 0 and complete files.
    cases.push_back({"trailing bytes", [=] {
                         return cli_case{writes(game, trailing), {game},
                                         texts::start(game) + texts::stray_after_last(12) + texts::done(), 0,
                                         eight_bank_files()};
                     }});
    // Two bytes are fewer than the twelve above, yet they end the run: C and H at the very end of
    // the file are the start of a CHIP that was cut off, so a packet may be missing. The text
    // gives the file's size as the place where the search ended.
    bytes two_trailing = crt::image(eight_banks()) + bytes{'C', 'H'};
    cases.push_back({"two trailing bytes", [=] {
                         return cli_case{writes(game, two_trailing), {game},
                                         texts::start(game) + texts::no_packet(std::int64_t(two_trailing.size())), 8,
                                         chip_outputs("game", left::empty)};
                     }});

    // Junk between packets (and packets whose length field covers it) is passed over.
    bytes gaps = crt::header() + bytes(100, 'X');
    // The header with its 100 filler bytes is 164 long, and the field says so. Left at the
    // header's own length, it would make the filler unannounced, and 100 such bytes stop the walk.
    crt::put_big_endian(gaps, 16, 4, 164);
    // The loop takes copies, since the length field is changed and eight_banks() is shared. The
    // field of each packet covers 8 bytes more than its data. These bytes begin with CHIX, so a
    // search that compared fewer than four characters would stop in the junk.
    for (packet p : eight_banks()) {
        p.total_length = long(16 + p.data.size() + 8);
        gaps += crt::chip(p);
        // U3 bank 7 is the last packet and gets no junk behind it, though its length field still
        // announces 8 bytes. The file simply ends there, which must pass without a warning.
        if (p.bank != 7 || p.load != 0xA000)
            gaps += bytes{'C', 'H', 'I', 'X', 0, 0, 'H', 'I'};
    }
    cases.push_back({"gaps between packets", [=] {
                         return cli_case{writes(game, gaps), {game}, texts::start(game) + texts::done(), 0,
                                         eight_bank_files()};
                     }});

    // Makes an order that follows neither the banks nor the chips. Each U4 packet goes in at the
    // fourth place and pushes the earlier ones back, so the result is U3 7, 6, 5, then U4 7 down
    // to 0, then U3 4 down to 0. Where a packet lands must depend on its own fields alone.
    std::vector<packet> descending = crt::banks(on::u3, 0, 7);
    std::reverse(descending.begin(), descending.end());
    for (const packet& p : crt::banks(on::u4, 0, 7))
        descending.insert(descending.begin() + 3, p);
    cases.push_back({"packets in any order", [=] {
                         return cli_case{writes_image(game, descending), {game}, texts::start(game) + texts::done(), 0,
                                         eight_bank_files()};
                     }});

    // A packet may write a place again with the same bytes; other bytes end
    // the run at their first place, naming the last packet that wrote it.
    const std::size_t after_eight = 64 + 16 * (16 + bank_size);
    // Both chips' bank 1 comes a second time with the same data, which changes nothing in the
    // files and gives no warning in a conversion. A listing does mark such packets.
    cases.push_back({"a later packet writes a bank again", [=] {
                         return cli_case{writes_image(game, eight_banks() + both_chips(1, 1)), {game},
                                         texts::start(game) + texts::done(), 0, eight_bank_files()};
                     }});
    // The data of bank 40 are written to bank 0 and differ from its first byte on, so the place
    // named is 0. The packet at fault stands at 131392, right after the 16 others, and the one
    // that wrote the place before stands at 64.
    cases.push_back({"a later packet writes other bytes", [=] {
                         return cli_case{writes_image(game, eight_banks() + std::vector<packet>{{0, 0x8000, bank_data(40, true)}}),
                                         {game}, texts::start(game) + texts::conflict(after_eight, true, 0, 64), 8,
                                         chip_outputs("game", left::empty)};
                     }});
    // One flipped bit in 8192 bytes must be found and named exactly. The byte is number 100 of U3
    // bank 1, so its place is 8192 + 100 = 8292. Its first writer is the tenth packet, at 64 + 9 *
    // 8208 = 73936.
    cases.push_back({"a later packet writes one other byte", [=] {
                         bytes one_other = bank_data(1, false);
                         one_other[100] ^= 1;
                         return cli_case{writes_image(game, eight_banks() + std::vector<packet>{{1, 0xA000, one_other}}),
                                         {game},
                                         texts::start(game)
                                             + texts::conflict(after_eight, false, bank_size + 100, 64 + 9 * (16 + bank_size)),
                                         8, chip_outputs("game", left::empty)};
                     }});
    // U4 bank 7 is written three times: at 57520, at 131392 with the same bytes, and at 139600
    // with others. The text must name 131392, the latest writer, so a record of just the first
    // writer of a place would not do.
    cases.push_back({"the last packet that wrote the place is named", [=] {
                         return cli_case{writes_image(game, eight_banks() + std::vector<packet>{{7, 0x8000, bank_data(7, true)},
                                                                                              {7, 0x8000, bank_data(3, true)}}),
                                         {game},
                                         texts::start(game)
                                             + texts::conflict(after_eight + 16 + bank_size, true, 7 * bank_size, after_eight),
                                         8, chip_outputs("game", left::empty)};
                     }});

    // A packet without data must not make a chip's file longer, whatever its bank says. Bank 5
    // leaves U4 at the 8192 bytes of bank 0, and bank 9 leaves U3 empty.
    std::vector<packet> zero = {{0, 0x8000, bank_data(0, true)}, {5, 0x8000, {}}, {9, 0xA000, {}}};
    cases.push_back({"zero-length packets place nothing", [=] {
                         return cli_case{writes_image(game, zero), {game}, texts::start(game) + texts::done(), 0,
                                         {{"game_U4.bin", bank_data(0, true)}, {"game_U3.bin", bytes{}}}};
                     }});

    // Banks 0, 1 and 3 are written, so the file reaches to the end of bank 3, 32768 bytes, and
    // bank 2 within it keeps the 0xFF of an erased chip.
    std::vector<packet> missing = crt::banks(on::u4, 0, 1);
    missing.push_back({3, 0x8000, bank_data(3, true)});
    cases.push_back({"a missing bank stays erased", [=] {
                         return cli_case{writes_image(game, missing), {game}, texts::start(game) + texts::done(), 0,
                                         {{"game_U4.bin", chip_file(4 * bank_size, {{0, bank_data(0, true)}, {bank_size, bank_data(1, true)},
                                                                               {3 * bank_size, bank_data(3, true)}})},
                                          {"game_U3.bin", bytes{}}}};
                     }});

    // Only the load address's high byte counts; the bank is the whole field,
    // so bank 260 of 8 KiB lies far past the chip and no longer lands on bank 4.
    std::vector<packet> loads = {{0, 0x8010, bank_data(0, true)}, {1, 0xA000, bank_data(1, false)},
                                 {2, 0xE000, bank_data(2, false)}, {3, 0x9000, bank_data(3, false)},
                                 {0x0104, 0x80FF, bank_data(4, true)}};
    // Bank 260 would start at 260 * 8192 = 2129920, beyond the 524288 bytes of a chip. Its low
    // byte is 4, so a program that read one byte of the field would accept the packet. The four
    // good packets before it do not save the run: both files stay empty.
    cases.push_back({"load address and a bank above 255", [=] {
                         return cli_case{writes_image(game, loads), {game},
                                         texts::start(game) + texts::does_not_fit(64 + 4 * (16 + bank_size), 260, bank_size),
                                         16, chip_outputs("game", left::empty)};
                     }});
    // The case above holds its own copy of the packets, so this change reaches just the next one.
    // With a bank that fits, the addresses show the choice of chip: $8010 and $80FF go to U4,
    // while $9000, $A000 and $E000 go to U3.
    loads.back().bank = 4;
    cases.push_back({"load address high bytes", [=] {
                         return cli_case{writes_image(game, loads), {game}, texts::start(game) + texts::done(), 0,
                                         {{"game_U4.bin", chip_file(5 * bank_size, {{0, bank_data(0, true)}, {4 * bank_size, bank_data(4, true)}})},
                                          {"game_U3.bin", chip_file(4 * bank_size, {{bank_size, bank_data(1, false)}, {2 * bank_size, bank_data(2, false)},
                                                                               {3 * bank_size, bank_data(3, false)}})}}};
                     }});

    // Line feeds, carriage returns, 0x1A and zeros are the bytes that a file opened in text mode
    // on Windows may change or take for the end. All nine must come out as they went in. The
    // packet is shorter than a bank, and so is the file.
    const bytes control = {0x0A, 0x0D, 0x1A, 0x00, 0x0D, 0x0A, 0x1A, 0xFF, 0x00};
    cases.push_back({"bytes pass untranslated", [=] {
                         return cli_case{writes_image(game, {{0, 0xA000, control}}), {game},
                                         texts::start(game) + texts::done(), 0,
                                         {{"game_U4.bin", bytes{}}, {"game_U3.bin", control}}};
                     }});
}

void add_chip_limit_cases(cli_cases& cases)
{
    const std::size_t kib16 = 2 * bank_size;
    // A packet's place is its bank times its own size and not times 8 KiB: bank 1 of 16 KiB starts
    // at 16384, and the file is 32768 bytes long with 0xFF in its first half. The packet is not
    // split between the chips, so U3 stays empty.
    cases.push_back({"16 KiB packet lands whole in U4", [=] {
                         return cli_case{writes_image(game, {{1, 0x8000, crt::pattern(kib16, 9)}}), {game},
                                         texts::start(game) + texts::done(), 0,
                                         {{"game_U4.bin", chip_file(2 * kib16, {{kib16, crt::pattern(kib16, 9)}})}, {"game_U3.bin", bytes{}}}};
                     }});
    // 63 * 8192 + 8192 is exactly 524288: a packet may end at the chip's last byte. The file is
    // then as long as a padded one, though no -p was given, since the banks before it are filled
    // with 0xFF.
    cases.push_back({"last bank ends at the chip's end", [] {
                         return cli_case{writes_image(game, {{63, 0xA000, bank_data(63, false)}}), {game},
                                         texts::start(game) + texts::done(), 0,
                                         {{"game_U4.bin", bytes{}}, {"game_U3.bin", chip_of_banks(63, 63, false, chip_size)}}};
                     }});
    // The same limit with the larger packet: 31 * 16384 + 16384 is again 524288. Bank 32 of this
    // size, among the cases further down, is the first that does not fit.
    cases.push_back({"16 KiB at bank 31 fits", [] {
                         return cli_case{writes_image(game, {{31, 0x8000, crt::pattern(kib16, 3)}}), {game},
                                         texts::start(game) + texts::done(), 0,
                                         {{"game_U4.bin", chip_file(chip_size, {{31 * kib16, crt::pattern(kib16, 3)}})},
                                          {"game_U3.bin", bytes{}}}};
                     }});
    // 65535 is the largest size that the two-byte field can hold. Bank 7 ends at 8 * 65535 =
    // 524280, which is 8 bytes before the chip's end, and bank 8 of the same size is refused
    // below.
    cases.push_back({"7 x 65535 fits", [] {
                         return cli_case{writes_image(game, {{7, 0xE000, crt::pattern(65535, 4)}}), {game},
                                         texts::start(game) + texts::done(), 0,
                                         {{"game_U4.bin", bytes{}}, {"game_U3.bin", chip_file(8 * 65535, {{7 * 65535, crt::pattern(65535, 4)}})}}};
                     }});
    struct too_large {
        unsigned bank;
        std::size_t size;
    };
    // Banks 64 of 8 KiB and 32 of 16 KiB would start exactly at 524288, the first place past the
    // chip; the other two end beyond it as well. The two good packets in front make the offset in
    // the text 64 + 2 * 8208 = 16480 and show that nothing of them is written once the walk fails.
    for (too_large t : {too_large{64, bank_size}, too_large{32, kib16}, too_large{255, 65535}, too_large{8, 65535}}) {
        std::vector<packet> packets = crt::banks(on::u4, 0, 1);
        packets.push_back({t.bank, 0xA000, crt::pattern(t.size, 1)});
        std::int64_t offset = 64 + 2 * (16 + bank_size);
        cases.push_back({"too large bank " + std::to_string(t.bank) + " size " + std::to_string(t.size), [=] {
                             return cli_case{writes_image(game, packets), {game},
                                             texts::start(game) + texts::does_not_fit(offset, int(t.bank), int(t.size)),
                                             16, chip_outputs("game", left::empty)};
                         }});
    }
    // A header alone that announces 65535 bytes: its length field is checked
    // first, then whether it fits, before the data that are missing.
    bytes huge_header = crt::header() + crt::chip({255, 0x8000, {}});
    // Sets the packet's size field, which stands 14 bytes into its header, to 65535. The length
    // field still says 16, the length of a header without data, so the two contradict each other
    // and the first check already fails.
    crt::put_big_endian(huge_header, 64 + 14, 2, 65535);
    cases.push_back({"too large and cut short", [=] {
                         return cli_case{writes(game, huge_header), {game},
                                         texts::start(game) + texts::too_long(64, 16), 16,
                                         chip_outputs("game", left::empty)};
                     }});
    // Now the length field, 4 bytes into the packet's header, agrees with the size, so the next
    // check decides: bank 255 of 65535 bytes lies far past the chip. The data are still missing,
    // and the text must not speak of that. The case above keeps its own copy with the old field.
    crt::put_big_endian(huge_header, 64 + 4, 4, 16 + 65535);
    cases.push_back({"too large and cut short, its length field right", [=] {
                         return cli_case{writes(game, huge_header), {game},
                                         texts::start(game) + texts::does_not_fit(64, 255, 65535), 16,
                                         chip_outputs("game", left::empty)};
                     }});
}

void add_cut_short_cases(cli_cases& cases)
{
    const std::int64_t second = 64 + 16 + bank_size;
    struct cut {
        std::string name;
        std::size_t size;
        std::int64_t offset;
    };
    // Sizes that end the file within a packet. 68 ends after the word CHIP, 79 lacks the header's
    // last byte, and 180 has 100 of the 8192 data bytes. The longest lacks one byte in all and
    // names the last packet, at 131391 + 1 - 8208 = 123184. With CHIP complete these are packets
    // cut short, status 16, and no longer a search without result.
    for (cut c : {cut{"CHIP alone", 68, 64}, cut{"in the first packet header", 64 + 15, 64},
                  cut{"in the first packet's data", 64 + 16 + 100, 64}, cut{"before the last data byte", eight_bank_image().size() - 1,
                  std::int64_t(eight_bank_image().size() - 16 - bank_size)}, cut{"in the second packet header", second + 9, second}})
        cases.push_back({"cut short " + c.name, [=] {
                             return cli_case{writes(game, bytes(eight_bank_image().begin(), eight_bank_image().begin() + long(c.size))),
                                             {game}, texts::start(game) + texts::cut_short(c.offset), 16,
                                             chip_outputs("game", left::empty)};
                         }});
}

// A socket bound at the path, left there when the socket is closed.
void make_socket(const fs::path& at)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address has a small array of fixed size for the path, and the comparison keeps one byte
    // of it free for the closing zero, which the initialisation above has put there. A longer path
    // would overrun it in the copy; the assertion leaves the function before that and before a
    // socket is opened.
    ASSERT_LT(at.native().size(), sizeof address.sun_path);
    std::copy(at.native().begin(), at.native().end(), address.sun_path);
    int socket_fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket_fd, 0);
    EXPECT_EQ(bind(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(socket_fd);
}

void add_output_cases(cli_cases& cases)
{
    // Makes the step that puts a directory where one output should go, next to a good image. The
    // inner lambda copies `name`, because it runs after the outer one has returned.
    auto with_directory = [](const std::string& name) {
        return [=](const fs::path& dir) {
            write_file(dir / "game.crt", crt::image(eight_banks()));
            fs::create_directory(dir / name);
        };
    };
    cases.push_back({"U4 output is a directory", [=] {
                         return cli_case{with_directory("game_U4.bin"), {game},
                                         texts::start(game) + texts::output_error("game_U4.bin", false), 2,
                                         {{"game_U3.bin", std::nullopt}}};
                     }});
    // The file checked is the other chip's: game_U4.bin must not exist, although U4 is the first
    // of the two to be written. Both outputs are looked at before either is created.
    cases.push_back({"U3 output is a directory", [=] {
                         return cli_case{with_directory("game_U3.bin"), {game},
                                         texts::start(game) + texts::output_error("game_U3.bin", true), 2,
                                         {{"game_U4.bin", std::nullopt}}};
                     }});

    // An output that is no regular file: a FIFO (which no one reads, and the
    // run must not wait for), a socket, a device; found before either output
    // is created, so that U4 is not emptied for a U3 that cannot be. The null
    // device takes what it is given.
    using maker = void (*)(const fs::path&);
    // `make` is a plain function pointer, so the lambdas listed below cannot capture anything and
    // get their path as a parameter. They return nothing, which the ASSERT macros of GoogleTest
    // require of the function that they stand in.
    struct special {
        std::string what;
        maker make;
        platform where;
    };
    // The device entries are links to the real devices, so the program has to judge what a link
    // leads to and not the link itself. The FIFO has no reader: opening it for writing in the
    // ordinary way would wait without end and the case would hang.
    const std::vector<special> specials = {
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0666), 0); }, platform::both},
        {"a socket", make_socket, platform::both},
        {"a device", [](const fs::path& at) { fs::create_symlink("/dev/full", at); }, platform::posix_only},
        {"the console", [](const fs::path& at) { fs::create_symlink("/dev/tty", at); }, platform::posix_only},
    };
    // Every kind is tried in the place of U4 and of U3. In both runs the partner must be absent,
    // so it makes no difference which of the two outputs is the bad one.
    for (const special& s : specials) {
        auto with = [=](const std::string& name) {
            return [=](const fs::path& dir) {
                write_file(dir / "game.crt", eight_bank_image());
                s.make(dir / name);
            };
        };
        cases.push_back({"U4 output is " + s.what, [=] {
                             return cli_case{with("game_U4.bin"), {game},
                                             texts::start(game) + texts::output_error("game_U4.bin", false), 2,
                                             {{"game_U3.bin", std::nullopt}}};
                         }, s.where});
        cases.push_back({"U3 output is " + s.what, [=] {
                             return cli_case{with("game_U3.bin"), {game},
                                             texts::start(game) + texts::output_error("game_U3.bin", true), 2,
                                             {{"game_U4.bin", std::nullopt}}};
                         }, s.where});
    }
    // /dev/null is a device too but is accepted, so U4 can be thrown away on purpose. Just U3 is
    // compared, since what went to the null device cannot be read back.
    cases.push_back({"U4 output is the null device", [] {
                         return cli_case{[](const fs::path& dir) {
                                             write_file(dir / "game.crt", eight_bank_image());
                                             fs::create_symlink("/dev/null", dir / "game_U4.bin");
                                         },
                                         {game}, texts::start(game) + texts::done(), 0, {{"game_U3.bin", u3_eight()}}};
                     }, platform::posix_only});
}

// ---- The listing ----

// `count` bytes of the data from `from` on: a packet that writes a place
// again with the bytes already there.
bytes slice(const bytes& data, std::size_t from, std::size_t count)
{
    // The range has to lie within the data: from + count may be at most data.size(). Packets made
    // with it let a case write a place twice without the conflict that other bytes would cause.
    return bytes(data.begin() + long(from), data.begin() + long(from + count));
}

// Data whose bytes at `at` and `at` + 1 hold the little-endian word given;
// at U3 $1FFC, the reset vector.
bytes with_word(bytes data, unsigned word, std::size_t at = 0x1FFC)
{
    // The low byte comes first: for $E000 the byte at $1FFC becomes $00 and the one at $1FFD $E0.
    // at() throws if the data end before that, so with the default place they need at least 8190
    // bytes. `data` is a copy, and the caller's bytes stay as they are.
    data.at(at) = (unsigned char)word;
    data.at(at + 1) = (unsigned char)(word >> 8);
    return data;
}

// The listing of the small image in the program's documentation.
const bytes& listed_example()
{
    // Five packets that together show what a listing can say. The third writes the first 16 bytes
    // of U4 bank 0 again and is marked as overwriting, the fourth has no data, and the fifth is 16
    // KiB long, so that its bank 2 starts at 32768 and fills banks 4 and 5 of the map.
    static const bytes file = crt::image({{0, 0x8000, bank_data(0, true)},
                                             {0, 0xA000, with_word(bank_data(0, false), 0xE000)},
                                             {0, 0x8000, bank_data(0, true, 16)}, {1, 0x8000, {}},
                                             {2, 0xA000, crt::pattern(16384, 10)}},
                                            crt::easyflash, "EASYFLASH");
    return file;
}
// Written out by hand and not built by the helpers in texts, so that the layout that a user sees
// is fixed here as a whole.
const std::string example_info =
    "Cartridge name: EASYFLASH\n"
    "Hardware type: 32\n"
    "EXROM line: 1, GAME line: 0\n"
    "\n";
// The bytes in the totals are the lengths of the files that a conversion would make, not the sum
// of the packets. U3 has 8192 + 16384 bytes of data, but its last packet ends at 49152. In the map
// U4 bank 0 shows '!', since two packets wrote part of it.
const std::string example_rows =
    "    offset bank   load  size chip     at\n"
    "        64    0  $8000  8192   U4 $00000\n"
    "      8272    0  $A000  8192   U3 $00000\n"
    "     16480    0  $8000    16   U4 $00000  overwrites\n"
    "     16512    1  $8000     0   U4 $00000\n"
    "     16528    2  $A000 16384   U3 $08000\n"
    "\n"
    "U4: 3 packets, 8192 bytes\n"
    "U3: 2 packets, 49152 bytes\n"
    "\n"
    "Banks   0       8       16      24      32      40      48      56\n"
    "U4      !...............................................................\n"
    "U3      #...##..........................................................\n"
    "\n"
    "Start: reset vector $E000, in U3 bank 0: an EasyFlash starts this cartridge.\n";

// The lines above the table for an image made with the builder's own name and the EasyFlash type.
// Cases with another name or type write theirs with texts::cartridge_info.
const std::string test_info =
    "Cartridge name: ROMTWINE TEST\n"
    "Hardware type: 32\n"
    "EXROM line: 1, GAME line: 0\n"
    "\n";

// A map row of 64 banks: `first` at its start, `last` at its end, '.' between.
std::string marks(const std::string& first, const std::string& last = "")
{
    // marks("!!#") is those three characters and 61 dots; marks("", "#") is 63 dots and a '#'. The
    // two strings may have 64 characters together at most, or the subtraction wraps around to a
    // huge length and the string cannot be made.
    return first + std::string(chip_banks - first.size() - last.size(), '.') + last;
}

// The bank map and the start line, written out, after the totals.
std::string map_and_start(const std::string& u4, const std::string& u3, const std::string& start)
{
    // The map's heading and the blank lines around it are the same in each listing that gets this
    // far; the callers differ in the two rows and the start line. `start` comes without its line
    // feed, which is added here.
    return "\nBanks   0       8       16      24      32      40      48      56\nU4      " + u4 + "\nU3      " + u3
        + "\n\n" + start + "\n";
}

const std::string no_vector = "Start: no reset vector at U3 $01FFC: an EasyFlash will not start this cartridge.";

// The rows of eight_banks(): U4 banks 0 to 7, then U3 banks 0 to 7, each
// packet 16 + 8192 bytes after the one before.
const std::string eight_rows =
    "        64    0  $8000  8192   U4 $00000\n"
    "      8272    1  $8000  8192   U4 $02000\n"
    "     16480    2  $8000  8192   U4 $04000\n"
    "     24688    3  $8000  8192   U4 $06000\n"
    "     32896    4  $8000  8192   U4 $08000\n"
    "     41104    5  $8000  8192   U4 $0A000\n"
    "     49312    6  $8000  8192   U4 $0C000\n"
    "     57520    7  $8000  8192   U4 $0E000\n"
    "     65728    0  $A000  8192   U3 $00000\n"
    "     73936    1  $A000  8192   U3 $02000\n"
    "     82144    2  $A000  8192   U3 $04000\n"
    "     90352    3  $A000  8192   U3 $06000\n"
    "     98560    4  $A000  8192   U3 $08000\n"
    "    106768    5  $A000  8192   U3 $0A000\n"
    "    114976    6  $A000  8192   U3 $0C000\n"
    "    123184    7  $A000  8192   U3 $0E000\n";

// What the listing of eight_banks() prints after its rows: U3 bank 0 holds
// $40 $41 at $1FFC.
const std::string eight_end =
    "\n"
    "U4: 8 packets, 65536 bytes\n"
    "U3: 8 packets, 65536 bytes\n"
    "\n"
    "Banks   0       8       16      24      32      40      48      56\n"
    "U4      ########........................................................\n"
    "U3      ########........................................................\n"
    "\n"
    "Start: reset vector $4140 points outside the cartridge: an EasyFlash will not start this cartridge.\n";

// All that `romtwine <input> -l` prints for eight_banks().
std::string eight_listing(const std::string& input)
{
    // The input's name is a parameter because posix_absolute_path lists the same image under a
    // long path. The name shows in the first lines, while the table and the totals do not depend
    // on it.
    return texts::list_start(input) + test_info + texts::listing_heading + eight_rows + eight_end + texts::done();
}

void add_listing_switch_cases(cli_cases& cases)
{
    const std::string listed = texts::list_start(game) + example_info + example_rows + texts::done();
    for (std::string argument : {"-l", "/L"})
        cases.push_back({"listing " + argument, [=] {
                             return cli_case{writes(game, listed_example()), {game, argument}, listed, 0,
                                             chip_outputs("game", left::absent)};
                         }});
    // -l is still obeyed when a word follows that is no switch. The word is not taken as the name
    // of a file to write the listing to: the text still comes on the console.
    cases.push_back({"listing ignores a third word that is no switch", [=] {
                         return cli_case{writes(game, listed_example()), {game, "-l", "x.txt"}, listed, 0,
                                         chip_outputs("game", left::absent)};
                     }});
    cases.push_back({"listing /list", [=] {
                         return cli_case{writes(game, listed_example()), {game, "/list"}, listed, 0,
                                         chip_outputs("game", left::absent)};
                     }, platform::windows_only});
    // The files that a conversion of the example makes, taken from the test's own model of the
    // walk. They are needed off Windows, where /list is a path and the run converts instead of
    // listing.
    const auto converted = [=] { return crt::expected_chips(listed_example()); };
    cases.push_back({"no listing /list", [=] {
                         return cli_case{writes(game, listed_example()), {game, "/list"},
                                         texts::start(game) + texts::done(), 0,
                                         {{"game_U4.bin", converted().u4}, {"game_U3.bin", converted().u3}}};
                     }, platform::posix_only});
    // Switches that do not go together: refused before anything is read or
    // written, an existing output left as it was.
    const bytes old = {'o', 'l', 'd'};
    // The pairs cover both orders and the same switch twice. The old U4 file has to survive with
    // its three bytes and no U3 file may appear, which shows that the refusal comes before the
    // outputs are touched. The text repeats the switches in the order given.
    for (const std::vector<std::string>& apart : {std::vector<std::string>{"-p", "-l"}, {"-l", "-p"}, {"-p", "-p"}}) {
        const std::string given = apart[0] + " " + apart[1];
        cases.push_back({"one file " + given + " refused", [=] {
                             return cli_case{[=](const fs::path& dir) {
                                                 write_file(dir / game, listed_example());
                                                 write_file(dir / "game_U4.bin", old);
                                             },
                                             {game, apart[0], apart[1]}, texts::switches_apart(given), 1,
                                             {{"game_U4.bin", old}, {"game_U3.bin", std::nullopt}}};
                         }});
    }
    // A listing works out what it prints without opening the outputs: three bytes that already
    // stand in game_U4.bin stay, and the missing U3 file is not created.
    cases.push_back({"listing leaves existing outputs alone", [=] { return cli_case{[](const fs::path& dir) {
                         write_file(dir / game, listed_example());
                         write_file(dir / "game_U4.bin", bytes(3, 'x'));
                     },
                     {game, "-l"}, listed, 0, {{"game_U4.bin", bytes(3, 'x')}, {"game_U3.bin", std::nullopt}}}; }});
    cases.push_back({"listing of eight banks", [] {
                         return cli_case{writes_image(game, eight_banks()), {game, "-l"}, eight_listing(game), 0,
                                         chip_outputs("game", left::absent)};
                     }});
}

void add_listing_failure_cases(cli_cases& cases)
{
    const std::vector<std::string> list = {game, "-l"};
    const std::string start = texts::list_start(game);
    // A listing fails with the same texts and statuses as a conversion, here 1 for the input and 4
    // for the signature below. The difference is in the files: even a failure in the middle of the
    // walk leaves no empty outputs behind.
    cases.push_back({"listing a missing input", [=] {
                         return cli_case{nullptr, list, start + texts::input_error(game), 1,
                                         chip_outputs("game", left::absent)};
                     }});
    cases.push_back({"listing a directory", [=] { return cli_case{[](const fs::path& dir) { fs::create_directory(dir / game); }, list,
                     start + texts::input_error(game), 1, chip_outputs("game", left::absent)}; }});
    cases.push_back({"listing an empty file", [=] {
                         return cli_case{writes(game, {}), list, start + texts::signature_error(), 4,
                                         chip_outputs("game", left::absent)};
                     }});
    const bytes header = crt::header();
    cases.push_back({"listing a 63-byte header", [=] {
                         return cli_case{writes(game, bytes(header.begin(), header.begin() + 63)), list,
                                         start + texts::signature_error(), 4, chip_outputs("game", left::absent)};
                     }});
    bytes no_easyflash = listed_example();
    // Overwrites the two bytes of the hardware type at offset 22 of the header. The warning comes
    // before the cartridge's lines, which then show the foreign number, and the table and the
    // status of 0 are the same as for the real type.
    crt::put_big_endian(no_easyflash, 22, 2, 0x2100);
    cases.push_back({"listing warns of the hardware type", [=] {
                         return cli_case{writes(game, no_easyflash), list,
                                         start + texts::hardware_warning + texts::cartridge_info("EASYFLASH", 0x2100) + example_rows
                                             + texts::done(), 0, chip_outputs("game", left::absent)};
                     }});

    // The cartridge's lines and the table's heading are printed before the first packet is looked
    // for, so they stand above the failure even when the table stays empty.
    cases.push_back({"listing a header alone", [=] {
                         return cli_case{writes(game, crt::header()), list,
                                         start + test_info + texts::listing_heading + texts::no_packet(64), 8,
                                         chip_outputs("game", left::absent)};
                     }});
    // The stray bytes are noticed once the last packet is past, so the warning falls between the
    // rows and the totals. Its place is part of what is checked, since the console's bytes are
    // compared as one text.
    cases.push_back({"listing trailing bytes", [=] {
                         return cli_case{writes(game, eight_bank_image() + bytes(12, 0xEE)), list,
                                         start + test_info + texts::listing_heading + eight_rows
                                             + texts::stray_after_last(12) + eight_end + texts::done(),
                                         0, chip_outputs("game", left::absent)};
                     }});

    const std::string first_row = "        64    0  $8000  8192   U4 $00000\n";
    const std::string second_row = "      8272    1  $8000  8192   U4 $02000\n";
    struct cut {
        std::string name;
        std::size_t size;
        std::string rows;
        std::int64_t offset;
    };
    // A packet gets its row when its header is whole, before its data are found to be missing.
    // With 180 bytes the first row is there although the packet is cut, and with 79 bytes it is
    // not. The last entry lacks one data byte of the second packet and shows both rows.
    for (const cut& c : {cut{"CHIP alone", 68, "", 64}, cut{"in the first packet header", 64 + 15, "", 64},
                         cut{"in the first packet's data", 64 + 16 + 100, first_row, 64},
                         cut{"in the second packet header", 8272 + 9, first_row, 8272},
                         cut{"in the second packet's data", 8272 + 16 + 8191, first_row + second_row, 8272}})
        cases.push_back({"listing cut short " + c.name, [=] {
                             return cli_case{writes(game, bytes(eight_bank_image().begin(), eight_bank_image().begin() + long(c.size))),
                                             list,
                                             start + test_info + texts::listing_heading + c.rows + texts::cut_short(c.offset),
                                             16, chip_outputs("game", left::absent)};
                         }});

    // The listing ends at a packet that writes other bytes where an earlier
    // one wrote, after its row.
    cases.push_back({"listing a packet that writes other bytes", [=] {
                         // Bank 4094 of 2 bytes lies at 8188, which is $01FFC, so the second
                         // packet tries to replace the reset vector $0801 by $E000. The low bytes
                         // $01 and $00 differ at once. The row with its mark is still printed,
                         // then the failure, and neither totals nor map follow.
                         return cli_case{writes_image(game, {{0, 0xA000, with_word(crt::pattern(bank_size, 21), 0x0801)},
                                                             {4094, 0xA000, {0x00, 0xE0}}}),
                                         list,
                                         start + test_info + texts::listing_heading + "        64    0  $A000  8192   U3 $00000\n"
                                             + "      8272 4094  $A000     2   U3 $01FFC  overwrites\n"
                                             + "\a\n The CHIP packet at offset 8272 writes U3 $01FFC, which the packet at "
                                               "offset 64 wrote with other bytes.\n Program will exit\n\n"
                                             + texts::prompt,
                                         8, chip_outputs("game", left::absent)};
                     }});
    // The same with a full bank after sixteen good packets: all their rows stay, then comes the
    // row of the packet at 131392 and the failure that names U4 $00000 and the packet at 64.
    cases.push_back({"listing a later packet that writes other bytes", [=] {
                         const bytes twice = crt::image(eight_banks() + std::vector<packet>{{0, 0x8000, bank_data(40, true)}});
                         return cli_case{writes(game, twice), list,
                                         start + test_info + texts::listing_heading + eight_rows
                                             + "    131392    0  $8000  8192   U4 $00000  overwrites\n"
                                             + "\a\n The CHIP packet at offset 131392 writes U4 $00000, which the packet "
                                               "at offset 64 wrote with other bytes.\n Program will exit\n\n"
                                             + texts::prompt,
                                         8, chip_outputs("game", left::absent)};
                     }});

    // Bank 64 is one past the last bank. Unlike a packet with conflicting bytes it gets no row,
    // since it has no place on the chip to show. The good packet for bank 2 behind it must not
    // appear either: the listing ends at the first failure.
    std::vector<packet> too_large = crt::banks(on::u4, 0, 1);
    too_large.push_back({64, 0xA000, bank_data(64, false)});
    too_large.push_back({2, 0x8000, bank_data(2, true)});
    cases.push_back({"listing a packet that does not fit", [=] {
                         return cli_case{writes_image(game, too_large), list,
                                         start + test_info + texts::listing_heading + first_row + second_row
                                             + texts::does_not_fit(64 + 2 * (16 + bank_size), 64, int(bank_size)), 16,
                                         chip_outputs("game", left::absent)};
                     }});
}

void add_listing_field_cases(cli_cases& cases)
{
    // Packets that overlap by one byte, that only touch, that land on the
    // other chip, that hold no data, whose bank field is above 255 (bank
    // 260 of 16 bytes lands at 4160), and one that ends at the chip's very
    // end; where they overlap they write the bytes already there.
    bytes first = crt::pattern(bank_size + 1, 1);
    // The packet is one byte longer than a bank, and its last byte falls on the first of bank 1.
    // It is set to the value that the next packet puts there. Otherwise the two would conflict and
    // the listing would end at its third row.
    first.back() = bank_data(1, true)[0];
    const std::vector<packet> packets = {
        {0, 0x8000, {}}, {0, 0x8000, first}, {1, 0x8000, bank_data(1, true)},
        {2, 0x8000, bank_data(2, true)}, {0, 0xA000, bank_data(0, false)}, {0, 0xE000, bank_data(0, false, 100)},
        {5, 0x8000, {}}, {0x0104, 0x80FF, slice(first, 4160, 16)}, {255, 0x9000, crt::pattern(2048, 4)}};
    // 260 * 16 = 4160 is $01040, and 255 * 2048 = 522240 is $7F800, from where 2048 bytes reach
    // the chip's end. The packets of no data count in the totals but show $00000, as their bank is
    // multiplied by a size of 0. Banks 0 and 1 of U4 get '!', the second for the sake of a single
    // byte.
    const std::string rows = texts::listing_heading
        + "        64    0  $8000     0   U4 $00000\n"
          "        80    0  $8000  8193   U4 $00000\n"
          "      8289    1  $8000  8192   U4 $02000  overwrites\n"
          "     16497    2  $8000  8192   U4 $04000\n"
          "     24705    0  $A000  8192   U3 $00000\n"
          "     32913    0  $E000   100   U3 $00000  overwrites\n"
          "     33029    5  $8000     0   U4 $00000\n"
          "     33045  260  $80FF    16   U4 $01040  overwrites\n"
          "     33077  255  $9000  2048   U3 $7F800\n"
          "\n"
          "U4: 6 packets, 24576 bytes\n"
          "U3: 3 packets, 524288 bytes\n"
        + map_and_start(marks("!!#"), marks("!", "#"),
                        "Start: reset vector $4140 points outside the cartridge: an EasyFlash will not start this "
                        "cartridge.");
    cases.push_back({"listing marks overwrites", [=] {
                         return cli_case{writes_image(game, packets), {game, "-l"},
                                         texts::list_start(game) + test_info + rows + texts::done(), 0,
                                         chip_outputs("game", left::absent)};
                     }});
    // A packet without data is enough for the walk to succeed: it is counted, 1 packet with 0
    // bytes, while the map stays all dots and the start line finds no vector.
    cases.push_back({"listing a zero-length packet alone", [] {
                         return cli_case{writes_image(game, {{9, 0xA000, {}}}), {game, "-l"},
                                         texts::list_start(game) + test_info + texts::listing_heading
                                             + "        64    9  $A000     0   U3 $00000\n"
                                             + texts::chip_totals(0, 0, 1, 0) + map_and_start(marks(""), marks(""), no_vector)
                                             + texts::done(), 0, chip_outputs("game", left::absent)};
                     }});

    const std::vector<packet> one = {{0, 0x8000, bank_data(0, true, 256)}};
    const std::string one_rows = texts::listing_heading + "        64    0  $8000   256   U4 $00000\n" + texts::chip_totals(1, 256, 0, 0)
        + map_and_start(marks("#"), marks(""), no_vector) + texts::done();
    struct header_field {
        std::string name;
        std::string stored;  // the name field's bytes
        std::string shown;
    };
    // Bytes outside printable ASCII show as dots, and the name ends at its first zero. Where a
    // zero or a byte after it matters, the string is given its length, as it would otherwise end
    // at the zero. The literals are split since a letter such as B would be read as part of the
    // escape before it. The 32-character name fills its field with no zero at the end.
    for (const header_field& h :
         {header_field{"unprintable", std::string("A\x01" "B\x1f" "C\x7f" "D\x80" "E\xff" "F\tG ~", 15),
                       "A.B.C.D.E.F.G ~"},
          header_field{"up to its NUL", std::string("AB\0CD", 5), "AB"}, header_field{"empty", "", ""},
          header_field{"of 32 characters", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"}})
        cases.push_back({"listing a name " + h.name, [=] {
                             return cli_case{writes(game, crt::image(one, crt::easyflash, h.stored)), {game, "-l"},
                                             texts::list_start(game) + texts::cartridge_info(h.shown, crt::easyflash) + one_rows,
                                             0, chip_outputs("game", left::absent)};
                         }});
    bytes lines = crt::image(one, 33);
    // Offsets 24 and 25 of the header hold the EXROM and GAME lines. They are shown as plain
    // numbers: 255 is neither 0 nor 1 and still appears as it is stored. The hardware type is 33,
    // so no warning comes between.
    lines[24] = 0;
    lines[25] = 255;
    cases.push_back({"listing the EXROM and GAME lines", [=] {
                         return cli_case{writes(game, lines), {game, "-l"},
                                         texts::list_start(game) + texts::cartridge_info("ROMTWINE TEST", 33, 0, 255) + one_rows,
                                         0, chip_outputs("game", left::absent)};
                     }});
    // The size warning stands before the cartridge's lines, as it follows from the file's size
    // alone. The 128 rows are taken from the model, while the totals of 64 packets and one full
    // chip each are written out.
    cases.push_back({"listing beside a size warning", [] {
                         return cli_case{writes(game, sized_image(1059999)), {game, "-l"},
                                         texts::list_start(game) + texts::too_large_warning(game) + test_info + texts::listing_heading
                                             + texts::rows(crt::expected_chips(sized_image(1059999)).packets)
                                             + texts::chip_totals(64, chip_size, 64, chip_size)
                                             + map_and_start(std::string(chip_banks, '#'), std::string(chip_banks, '#'),
                                                             "Start: reset vector $4140 points outside the cartridge: an EasyFlash "
                                                             "will not start this cartridge.")
                                             + texts::done(), 0, chip_outputs("game", left::absent)};
                     }});
}

// ---- The bank map and the start line ----

// A listing whose rows and totals follow from the model of the walk and
// whose map and start line the case writes out.
struct summary_run {
    bytes file;
    // The case states these rows and the start line itself, so that the map and the judgement on
    // the vector are compared with something that no code has worked out.
    std::string u4;     // the map's rows
    std::string u3;
    std::string start;  // the start line
    std::string with_s = "";  // the line on -s after it, if any
};
using summary_case = table_case<summary_run>;

bytes cartridge(const std::vector<packet>& packets, unsigned hardware_type = crt::easyflash)
{
    return crt::image(packets, hardware_type);
}

// U3 bank 0 with the reset vector given, and U4 bank 0, each `size` bytes long.
packet romh_with(unsigned vector, std::size_t size = bank_size, unsigned load = 0xA000)
{
    // with_word writes at $1FFC, so `size` must be at least 8190. A size of 16 KiB still puts the
    // vector into bank 0, the first half, where it belongs. The load address may be $A000 or
    // $E000; both mean U3.
    return {0, load, with_word(crt::pattern(size, 21), vector)};
}

packet roml(std::size_t size = bank_size)
{
    return {0, 0x8000, crt::pattern(size, 22)};
}

// A packet of U3 that lands at the offset given: its bank is that offset
// over its size.
packet u3_at(std::size_t offset, const bytes& data)
{
    // The offset must be a multiple of the data's length, which must not be zero, as the division
    // drops any remainder and the packet would land lower. For $1FFC = 8188, four bytes give bank
    // 2047, two give 4094 and one gives 8188.
    return {unsigned(offset / data.size()), 0xA000, data};
}

// The argument joins the vector's digits and the chip, as in "E000, in U3", and the words "bank 0"
// follow here, since a start is looked for in the first bank of either chip.
std::string starts(const std::string& vector_and_chip)
{
    return "Start: reset vector $" + vector_and_chip + " bank 0: an EasyFlash starts this cartridge.";
}

std::string will_not_start(const std::string& vector_and_why)
{
    return "Start: reset vector $" + vector_and_why + ": an EasyFlash will not start this cartridge.";
}

std::vector<summary_case> summary_cases()
{
    // The first cases walk along the borders of the address ranges. $E000 to $FFFF is U3 bank 0
    // and $8000 to $9FFF is U4 bank 0, each with its first and last address. $A000, $DFFF and
    // $0801 lie outside both.
    const std::string u3_bank0 = marks("#"), none = marks("");
    return {
        {"vector $E000", [=] {
             return summary_run{cartridge({romh_with(0xE000)}), none, u3_bank0, starts("E000, in U3")};
         }},
        {"vector $FFFF", [=] {
             return summary_run{cartridge({romh_with(0xFFFF)}), none, u3_bank0, starts("FFFF, in U3")};
         }},
        {"vector $8000", [=] {
             return summary_run{cartridge({roml(), romh_with(0x8000)}), marks("#"), u3_bank0, starts("8000, in U4")};
         }},
        {"vector $9FFF", [=] {
             return summary_run{cartridge({roml(), romh_with(0x9FFF)}), marks("#"), u3_bank0, starts("9FFF, in U4")};
         }},
        {"vector $9FFF past U4's data", [=] {
             // The U4 packet has $1FFF bytes, one less than the bank, so its last byte lies at
             // $9FFE. The vector points one further, at a byte that no packet wrote, and a blank
             // byte cannot be the start of a program.
             return summary_run{cartridge({roml(0x1FFF), romh_with(0x9FFF)}), marks("#"), u3_bank0,
                                will_not_start("9FFF points to a blank byte")};
         }},
        {"vector $8000 without U4", [=] {
             return summary_run{cartridge({romh_with(0x8000)}), none, u3_bank0,
                                will_not_start("8000 points to a blank byte")};
         }},
        {"vector $8000 with U4 in bank 1 only", [=] {
             // U4 does hold data, but in bank 1. A start needs the byte in bank 0, so $8000 points
             // to a blank byte in spite of the bank that the map shows.
             return summary_run{cartridge({{1, 0x8000, crt::pattern(bank_size, 3)}, romh_with(0x8000)}), marks(".#"),
                                u3_bank0, will_not_start("8000 points to a blank byte")};
         }},
        {"vector $A000", [=] {
             // $A000 is the load address in the U3 packet's own header, yet as a vector it leads
             // nowhere: the bank's data are reached at $E000 when the machine starts.
             return summary_run{cartridge({roml(), romh_with(0xA000)}), marks("#"), u3_bank0,
                                will_not_start("A000 points outside the cartridge")};
         }},
        {"vector $DFFF", [=] {
             return summary_run{cartridge({roml(), romh_with(0xDFFF)}), marks("#"), u3_bank0,
                                will_not_start("DFFF points outside the cartridge")};
         }},
        {"vector $0801", [=] {
             return summary_run{cartridge({roml(), romh_with(0x0801)}), marks("#"), u3_bank0,
                                will_not_start("0801 points outside the cartridge")};
         }},
        // U3 written only at $1FFC-$1FFF, by bank 2047 of 4 bytes.
        {"vector $E000 to a blank byte", [=] {
             // The packet holds the vector and two more bytes and nothing else, so $E000, the
             // first byte of U3, was not written and the start fails for that reason and not for
             // want of a vector.
             return summary_run{cartridge({u3_at(0x1FFC, {0x00, 0xE0, 0x11, 0x22})}), none, u3_bank0,
                                will_not_start("E000 points to a blank byte")};
         }},
        {"vector $FFFE to its own bytes", [=] {
             // The vector is $FFFE, which is the third byte of the same small packet, $11 at
             // $1FFE. That byte is written and not $FF, so four bytes are enough for a cartridge
             // that counts as starting.
             return summary_run{cartridge({u3_at(0x1FFC, {0xFE, 0xFF, 0x11, 0x22})}), none, u3_bank0,
                                starts("FFFE, in U3")};
         }},
        {"vector bytes half written, low", [=] {
             // One half of a vector is no vector. Here the low byte is written and the high one is
             // blank, and the next case turns it round. Both must give the line for a missing
             // vector and not one about an address made up with $FF.
             return summary_run{cartridge({u3_at(0x1FFC, {0x00})}), none, u3_bank0, no_vector};
         }},
        {"vector bytes half written, high", [=] {
             return summary_run{cartridge({u3_at(0x1FFD, {0xE0})}), none, u3_bank0, no_vector};
         }},
        {"vector in U4 is none", [=] {
             return summary_run{cartridge({{0, 0x8000, with_word(crt::pattern(bank_size, 3), 0xE000)}}), marks("#"),
                                none, no_vector};
         }},
        {"vector in U3 bank 1 is none", [=] {
             return summary_run{cartridge({{1, 0xA000, with_word(crt::pattern(bank_size, 3), 0xE000)}}), none,
                                marks(".#"), no_vector};
         }},
        {"vector that a later packet writes again", [=] {
             // The vector's two bytes are written twice with the same values. The bank turns to
             // '!' in the map, which has no bearing on the start.
             return summary_run{cartridge({romh_with(0xE000), u3_at(0x1FFC, {0x00, 0xE0})}), none, marks("!"),
                                starts("E000, in U3")};
         }},
        {"vector to a byte written as $FF", [=] {
             // 8188 bytes of $FF are really written, and the vector points to the first. Whether a
             // byte is blank goes by its value, since written $FF and erased flash read the same.
             return summary_run{cartridge({{0, 0xA000, bytes(bank_size - 4, 0xFF) + bytes{0x00, 0xE0, 0, 0}}}), none,
                                u3_bank0, will_not_start("E000 points to a blank byte")};
         }},
        {"vector to $FF of ROML", [=] {
             return summary_run{cartridge({{0, 0x8000, bytes(16, 0xFF)}, romh_with(0x8008)}), marks("#"), u3_bank0,
                                will_not_start("8008 points to a blank byte")};
         }},
        {"vector that a later packet writes", [=] {
             // The vector comes with the second packet and points $0800 into the $1000 bytes of
             // the first. The case after it has the two the other way round. The start is thus
             // judged on the finished chips, whatever order the packets have.
             return summary_run{cartridge({{0, 0xA000, crt::pattern(0x1000, 4)}, u3_at(0x1FFC, {0x00, 0xE8})}), none,
                                u3_bank0, starts("E800, in U3")};
         }},
        {"vector whose byte a later packet writes", [=] {
             return summary_run{cartridge({u3_at(0x1FFC, {0x00, 0xE0, 0, 0}), {0, 0xA000, crt::pattern(16, 4)}}), none,
                                u3_bank0, starts("E000, in U3")};
         }},
        {"a 16 KiB U3 packet", [=] {
             return summary_run{cartridge({romh_with(0xE000, 2 * bank_size)}), none, marks("##"),
                                starts("E000, in U3")};
         }},
        {"a $E000 packet of hardware type 0", [=] {
             return summary_run{cartridge({romh_with(0xE009, bank_size, 0xE000)}, 0), none, u3_bank0,
                                starts("E009, in U3")};
         }},
        {"a plain 16 KiB cartridge", [=] {
             // Its header makes it an Ultimax one, which -s places as the board shows it.
             return summary_run{cartridge({{0, 0x8000, crt::pattern(2 * bank_size, 5)}}, 0), marks("##"), none,
                                no_vector,
                                "With -s, romtwine places its packets where an EasyFlash shows them, and an EasyFlash "
                                "starts it.\n"};
         }},
        {"the example", [] {
             return summary_run{crt::example_cartridge(), marks("####"), marks("####"), starts("E000, in U3")};
         }},
        // The map: '!' for a bank some byte of which two packets write, once
        // and for good; '#' for the other banks written, even those of a
        // packet marked "overwrites"; nothing for a packet of no data.
        {"map of an overwrite over two banks", [=] {
             // The second packet is 8193 bytes long, so its last byte falls on the first of bank
             // 1. This byte repeats what is there, and it alone turns bank 1 to '!', while bank 0,
             // which that same packet fills, stays '#'.
             return summary_run{cartridge({{1, 0x8000, crt::pattern(bank_size, 1)},
                                           {0, 0x8000, crt::pattern(bank_size, 2) + slice(crt::pattern(1, 1), 0, 1)}}),
                                marks("#!"), none, no_vector};
         }},
        {"map of a byte over the last of bank 0 of a 16 KiB packet", [=] {
             // Bank 8191 of one byte is the place 8191, the last of bank 0. The 16 KiB packet
             // before it covers two banks, and just the first of them was written twice.
             return summary_run{cartridge({{0, 0xA000, crt::pattern(2 * bank_size, 1)},
                                           {bank_size - 1, 0xA000, slice(crt::pattern(2 * bank_size, 1), bank_size - 1, 1)}}),
                                none, marks("!#"), will_not_start("4140 points outside the cartridge")};
         }},
        // U4: bank 0 written twice, banks 1 and 2 once; U3: a 16 KiB packet
        // whose first bank is new and whose second an earlier packet wrote.
        {"map of a packet overwriting nothing next to one that does", [] {
             return summary_run{cartridge({{0, 0x8000, crt::pattern(bank_size, 1)}, {1, 0x8000, crt::pattern(bank_size, 2)},
{0, 0x8000, crt::pattern(100, 1)}, {2, 0x8000, crt::pattern(bank_size, 4)},
{3, 0xA000, crt::pattern(bank_size, 5)}, {1, 0xA000, crt::pattern(bank_size, 6) + crt::pattern(bank_size, 5)}}), marks("!##"), marks("..#!"),
                                no_vector};
         }},
        {"map keeps a bank overwritten", [=] {
             // $100 * 16 = 4096, so the third packet writes a new part of bank 0 and overwrites
             // nothing. The '!' that the second packet caused must outlast it.
             return summary_run{cartridge({{0, 0x8000, crt::pattern(16, 1)}, {0, 0x8000, crt::pattern(16, 1)},
{0x100, 0x8000, crt::pattern(16, 3)}}), marks("!"), none, no_vector};
         }},
        {"map of bank 63 only", [=] {
             return summary_run{cartridge({{63, 0xA000, crt::pattern(bank_size, 6)}}), none, marks("", "#"), no_vector};
         }},
        {"map of zero-length packets", [=] {
             return summary_run{cartridge({{5, 0x8000, {}}, roml(), {9, 0xA000, {}}, {63, 0xA000, {}}}), marks("#"),
                                none, no_vector};
         }},
        {"map of a full image", [] {
             return summary_run{sized_image(1050688), std::string(chip_banks, '#'), std::string(chip_banks, '#'),
                                will_not_start("4140 points outside the cartridge")};
         }},
    };
}

void add_summary_cases(cli_cases& cases)
{
    // The vector of cases ends with this loop, so each lambda takes its own copy of `make`. The
    // image is built when the case runs. Rows and totals come from the model in
    // crt::expected_chips, and the map and the start line from the case.
    for (const summary_case& entry : summary_cases())
        cases.push_back({"listing " + entry.name, [make = entry.make] {
                             const summary_run c = make();
                             const crt::chips walk = crt::expected_chips(c.file);
                             return cli_case{writes(game, c.file), {game, "-l"},
                                             texts::listing_rows(game, walk) + texts::totals(walk)
                                                 + map_and_start(c.u4, c.u3, c.start) + c.with_s + texts::done(),
                                             0, chip_outputs("game", left::absent)};
                         }});
    // A conversion prints neither: the listing is what is run before burning.
    cases.push_back({"converting the example", [] {
                         const crt::chips example = crt::expected_chips(crt::example_cartridge());
                         return cli_case{writes(game, crt::example_cartridge()), {game},
                                         texts::start(game) + texts::done(), 0,
                                         {{"game_U4.bin", example.u4}, {"game_U3.bin", example.u3}}};
                     }});
}

// ---- Damage that the walk no longer passes in silence ----

// A file, what its conversion prints after the name blocks and its status;
// the chip images and the listing follow from the model of the walk.
struct damage_run {
    bytes file;
    // The text after the name blocks, with the closing words of a good run or the failure's text
    // in it. Together with the status it describes the conversion; the same file is also listed,
    // and that text comes from the model.
    std::string converts;
    int status;
};
using damage_case = table_case<damage_run>;

// The packets of eight_banks(), with the length field and padding given for the first.
bytes padded_first(std::uint32_t length_field, std::size_t padding)
{
    bytes file = crt::header();
    for (const packet& p : eight_banks()) {
        file += crt::chip(p);
        // True once, right after the first packet was added, when the file is 64 + 8208 = 8272
        // bytes long. The field is changed and the padding added before the next packet follows.
        // The two are independent: a field may announce more padding than is there, or less.
        if (file.size() == 64 + 16 + bank_size) {
            crt::put_big_endian(file, 64 + 4, 4, length_field);
            file += bytes(padding, 0);
        }
    }
    return file;
}

// The packets of eight_banks() with `gap` after the first `packets` of them
// (0: right after the header; all 16: after the last), no length field
// announcing it.
bytes with_gap(std::size_t packets, const bytes& gap)
{
    bytes file = crt::header();
    for (std::size_t at = 0; at < eight_banks().size(); ++at) {
        if (at == packets)
            file += gap;
        file += crt::chip(eight_banks()[at]);
    }
    // The loop puts the gap in front of a packet, so with all 16 packets counted no turn matches
    // and the gap is added here. with_gap(0, ...) leaves it at 64, before the first packet.
    return packets == eight_banks().size() ? file + gap : file;
}

// The whole of eight_banks() and then `tail`, the last packet's length field
// announcing `announced` bytes after its data.
bytes announcing_after_last(std::uint32_t announced, const bytes& tail)
{
    bytes file = crt::image(eight_banks());
    const std::size_t last = file.size() - 16 - bank_size;
    // Finds the last packet's header by counting back from the file's end, which works as long as
    // the tail is not yet added. The field then says 8208 + announced, and how much of the tail
    // this covers is up to the caller.
    crt::put_big_endian(file, last + 4, 4, std::uint32_t(16 + bank_size) + announced);
    return file + tail;
}

// Bytes that no length field announces: up to 15 warn, 16 or more stop the
// walk (before a packet with status 16; after the last one, like a cut
// "CHIP" there, with status 8, as no packet found).
void add_stray_byte_cases(std::vector<damage_case>& cases)
{
    const std::string done = texts::done();
    const std::int64_t second = 64 + 16 + bank_size;
    // The four counts stand around the limit: 15 unannounced bytes still pass with a warning, 16
    // do not. Before a packet the text names the count and the offset where the next packet was
    // found, 8272 + 15 = 8287 for instance.
    for (std::size_t count : {1, 15, 16, 17}) {
        const std::string n = std::to_string(count);
        const bytes gap(count, 0xEE);
        const std::int64_t offset = second + std::int64_t(count);
        cases.push_back({n + " unannounced bytes before a packet", [=] {
                             return damage_run{with_gap(1, gap),
                                               count < 16 ? texts::unannounced(std::int64_t(count), offset) + done
                                                          : texts::unannounced_failure(std::int64_t(count), offset),
                                               count < 16 ? 0 : 16};
                         }});
        const bytes after = with_gap(eight_banks().size(), gap);
        // The same counts after the last packet. From 16 on it is status 8 and not 16, since no
        // further packet was found that the bytes could be said to stand before, and the text
        // gives the file's size.
        cases.push_back({n + " unannounced bytes after the last packet", [=] {
                             return damage_run{after,
                                               count < 16 ? texts::stray_after_last(std::int64_t(count)) + done
                                                          : texts::no_packet(std::int64_t(after.size())),
                                               count < 16 ? 0 : 8};
                         }});
    }
    cases.push_back({"1 unannounced byte before the first packet", [=] {
                         return damage_run{with_gap(0, {0xEE}), texts::unannounced(1, 65) + done, 0};
                     }});
    cases.push_back({"16 unannounced bytes before the first packet", [] {
                         return damage_run{with_gap(0, bytes(16, 0xEE)), texts::unannounced_failure(16, 80), 16};
                     }});
    bytes header_announcing = with_gap(0, bytes(20, 0xEE));
    // The header announces 84 bytes, which is just where the first packet stands, so the 20 bytes
    // pass in silence.
    crt::put_big_endian(header_announcing, 16, 4, 64 + 20);
    cases.push_back({"bytes before the first packet that the header announces", [=] {
                         return damage_run{header_announcing, done, 0};
                     }});
    // The same file with 68 announced: 4 of the 20 bytes are covered and 16 are not, which reaches
    // the limit. The case before has its own copy and keeps 84.
    crt::put_big_endian(header_announcing, 16, 4, 64 + 4);
    cases.push_back({"16 bytes past the header's announced end", [=] {
                         return damage_run{header_announcing, texts::unannounced_failure(16, 64 + 20), 16};
                     }});

    // Twenty bytes at the end, of which the last packet announces a part. What is left over
    // decides: none with 20 or 100 announced, 10 with 10, which warns, and 16 with 4, which fails.
    // Announcing more than the file holds is no fault.
    const bytes tail(20, 0xEE);
    cases.push_back({"padding after the last packet, announced", [=] {
                         return damage_run{announcing_after_last(20, tail), done, 0};
                     }});
    cases.push_back({"padding after the last packet, announced past the file's end", [=] {
                         return damage_run{announcing_after_last(100, tail), done, 0};
                     }});
    cases.push_back({"padding after the last packet, 10 of 20 announced", [=] {
                         return damage_run{announcing_after_last(10, tail), texts::stray_after_last(10) + done, 0};
                     }});
    cases.push_back({"padding after the last packet, 4 of 20 announced", [=] {
                         return damage_run{announcing_after_last(4, tail),
                                           texts::no_packet(std::int64_t(announcing_after_last(4, tail).size())), 8};
                     }});

    struct ending {
        std::string name;
        std::uint32_t announced;  // by the last packet's length field
        bytes tail;
        bool cut_chip;
    };
    // The end of the file is searched for the beginning of a CHIP. C, CH and CHI count as a packet
    // that was cut off, and so does CHI with one more byte, but CHX and XCH do not. A C within the
    // announced padding is padding, so the entry with CX has one stray byte, the X.
    for (const ending& e : {ending{"C", 0, {'C'}, true}, ending{"CH", 0, {'C', 'H'}, true},
                            ending{"CHI", 0, {'C', 'H', 'I'}, true},
                            ending{"CHI and one more", 0, {'C', 'H', 'I', 0}, true},
                            ending{"C after announced padding", 5, {0, 0, 0, 0, 0, 'C'}, true},
                            ending{"CHX", 0, {'C', 'H', 'X'}, false}, ending{"XCH", 0, {'X', 'C', 'H'}, false},
                            ending{"C inside announced padding, then a byte", 1, {'C', 'X'}, false}}) {
        const bytes file = announcing_after_last(e.announced, e.tail);
        const std::int64_t stray = std::int64_t(e.tail.size() - e.announced);
        cases.push_back({"a file ending in " + e.name, [=] {
                             return damage_run{file,
                                               e.cut_chip ? texts::no_packet(std::int64_t(file.size()))
                                                          : texts::stray_after_last(stray) + done, e.cut_chip ? 8 : 0};
                         }});
    }
}

std::vector<damage_case> damage_cases()
{
    const std::size_t step = 16 + bank_size;  // from one packet of eight_banks() to the next
    const std::string done = texts::done();
    // Writes a number over bytes of a copy and leaves the file's length alone. The calls below use
    // it with 64 + 14 for the first packet's size, 64 + 4 for its length field and 16 for the
    // header's own.
    auto changed = [](std::size_t at, std::size_t count, std::uint32_t value) {
        bytes file = eight_bank_image();
        crt::put_big_endian(file, at, count, value);
        return file;
    };
    std::vector<damage_case> cases = {
        {"a size bit flipped on", [=] {
             // 8192 with the extra bit is 24576, so the packet claims more data than its length
             // field of 8208 has room for. The damage is caught here; otherwise the next packets
             // would be read as this one's data.
             return damage_run{changed(64 + 14, 2, bank_size | 0x4000), texts::too_long(64, step), 16};
         }},
        {"a size bit flipped off", [=] { return damage_run{changed(64 + 14, 2, 0), done, 0}; }},
        {"length field one short", [=] {
             // The field must cover the 16 bytes of the header and the data: 8208 here. One less
             // already fails, as do 0 and 16, while larger values mean padding and are taken
             // without a word, up to the largest that the field can hold.
             return damage_run{changed(64 + 4, 4, step - 1), texts::too_long(64, step - 1), 16};
         }},
        {"length field zero", [=] { return damage_run{changed(64 + 4, 4, 0), texts::too_long(64, 0), 16}; }},
        {"length field 16 with data", [=] { return damage_run{changed(64 + 4, 4, 16), texts::too_long(64, 16), 16}; }},
        {"length field at its maximum", [=] { return damage_run{changed(64 + 4, 4, 0xFFFFFFFF), done, 0}; }},
        {"length field 15 of an empty packet", [] {
             return damage_run{cartridge({{0, 0x8000, {}, 2, 15}}), texts::too_long(64, 15), 16};
         }},
        {"length field announcing padding", [=] { return damage_run{padded_first(step + 100, 100), done, 0}; }},
        {"length field announcing padding that is not there", [=] {
             return damage_run{padded_first(step + 100, 0), done, 0};
         }},
        {"padding longer than announced", [] {
             // 150 bytes of padding with 100 announced leave 50 unannounced, which is too many.
             // The text counts those 50 and not the whole 150, and the offset is that of the
             // packet behind them, 64 + 8208 + 150 = 8422.
             return damage_run{padded_first(step + 100, 150), texts::unannounced_failure(50, 64 + step + 150), 16};
         }},
        {"padding longer than announced by 15", [=] {
             return damage_run{padded_first(step + 100, 115), texts::unannounced(15, 64 + step + 115) + done, 0};
         }},
        {"unannounced bytes before a header cut short", [] {
             // Two faults in a row, and the earlier one counts: 20 unannounced bytes end the walk
             // before the cut header behind them is judged. With 10 bytes, in the next case, the
             // walk goes on after a warning and then reports the cut.
             return damage_run{bytes(eight_bank_image().begin(), eight_bank_image().begin() + 64 + step) + bytes(20, 0) + bytes{'C', 'H', 'I', 'P', 0, 0},
                               texts::unannounced_failure(20, 64 + step + 20), 16};
         }},
        {"a few unannounced bytes before a header cut short", [] {
             return damage_run{bytes(eight_bank_image().begin(), eight_bank_image().begin() + 64 + step) + bytes(10, 0) + bytes{'C', 'H', 'I', 'P', 0, 0},
                               texts::unannounced(10, 64 + step + 10) + texts::cut_short(64 + step + 10), 16};
         }},
        {"a damaged CHIP in the first packet", [=] {
             // With its CHIP damaged the first packet is no packet any more, and its 8208 bytes
             // turn into a gap before the second one at 8272. The limit of 16 bytes is what keeps
             // a lost bank from going unnoticed.
             return damage_run{changed(64 + 1, 1, 'h'),
                               texts::unannounced_failure(std::int64_t(step), std::int64_t(64 + step)), 16};
         }},
        {"a header length field of 32", [=] { return damage_run{changed(16, 4, 32), done, 0}; }},
        {"a header length field announcing padding", [=] { return damage_run{changed(16, 4, 64 + step), done, 0}; }},
        {"a damaged CHIP in a middle packet", [=] {
             return damage_run{changed(64 + 3 * step + 3, 1, 'X'),
                               texts::unannounced_failure(std::int64_t(step), std::int64_t(64 + 4 * step)), 16};
         }},
        {"a damaged CHIP in the last packet", [=] {
             // The last packet has none behind it, so its 8208 bytes are a tail without a packet:
             // status 8, where the same damage further up gives 16.
             return damage_run{changed(64 + 15 * step, 1, 'c'),
                               texts::no_packet(std::int64_t(eight_bank_image().size())), 8};
         }},
    };
    add_stray_byte_cases(cases);
    // The whole bank field: bank x size + size must stay within the chip.
    for (unsigned bank : {256u, 0x1000u, 0xFFFFu})
        for (std::size_t size : {8, 9}) {
            // The sum is done in std::size_t and compared with the chip's size. Bank $FFFF of 8
            // bytes ends at exactly 524288 and fits; of 9 bytes it would end at 589824 and does
            // not. The smaller banks fit with both sizes.
            bool fits = std::size_t(bank) * size + size <= chip_size;
            cases.push_back({"bank " + std::to_string(bank) + " of " + std::to_string(size) + " bytes", [=] {
                                 return damage_run{cartridge({{bank, 0x8000, crt::pattern(size, 7)}}),
                                                   fits ? done : texts::does_not_fit(64, int(bank), int(size)),
                                                   fits ? 0 : 16};
                             }});
        }
    return cases;
}

void add_damage_cases(cli_cases& cases)
{
    // Two table cases come from each entry, a conversion and a listing of the same file. They must
    // end with the same status, so the listing tells beforehand whether a conversion will succeed.
    for (const damage_case& entry : damage_cases()) {
        cases.push_back({"damage: " + entry.name, [make = entry.make] {
                             const damage_run c = make();
                             const crt::chips walk = crt::expected_chips(c.file);
                             std::vector<expected_file> files = chip_outputs("game", left::empty);
                             // The model's chips are expected just for a run that succeeds. After
                             // a failure both files have to be empty, even if good packets came
                             // before the damage.
                             if (c.status == 0)
                                 files = {{"game_U4.bin", walk.u4}, {"game_U3.bin", walk.u3}};
                             return cli_case{writes(game, c.file), {game}, texts::start(game) + c.converts, c.status,
                                             files};
                         }});
        cases.push_back({"damage listed: " + entry.name, [make = entry.make] {
                             const damage_run c = make();
                             return cli_case{writes(game, c.file), {game, "-l"},
                                             texts::listing(game, crt::expected_chips(c.file)), c.status, chip_outputs("game", left::absent)};
                         }});
    }
}

// ---- The join ----

std::size_t packets_in(const bytes& joined)
{
    // Counts on a joined file of a 64-byte header and packets that carry a whole bank each. For
    // the eight banks of U4 and a short U3 it gives 9.
    return (joined.size() - 64) / (16 + bank_size);
}

// A join that succeeds: its texts, the file it writes, the inputs left as they were.
cli_case join_of(const bytes& u4, const bytes& u3, const std::string& output = game)
{
    // `output` must have at least four characters before its folder is reached, as the stem is cut
    // without looking. The cases with shorter names therefore build their run by hand.
    const std::string stem = output.substr(0, output.size() - 4);
    const bytes joined = crt::joined(u4, u3);
    return {writes_chips(stem, u4, u3), {output, "-j"},
            texts::join_start(output) + texts::joined(packets_in(joined)), 0,
            {{output, joined}, {stem + "_U4.bin", u4}, {stem + "_U3.bin", u3}}};
}

// A join that fails: its texts and status, and no output made.
cli_case failed_join(setup_step setup, const std::string& failure, int status)
{
    // The output must not exist afterwards, so this serves failures where it was not there before.
    // Cases with something already in its place state their files themselves.
    return {std::move(setup), {game, "-j"}, texts::join_start(game) + failure, status, {{game, std::nullopt}}};
}

void add_join_cases(cli_cases& cases)
{
    const bytes u3_data = crt::pattern(3000, 11);
    // join_of builds the run with -j and the word is then exchanged. The case with /J is the last
    // one pushed here and gets a third word right after the loop through cases.back(), so no other
    // case may be added in between.
    for (std::string argument : {"-j", "/J"})
        cases.push_back({"join " + argument, [=] {
                             cli_case c = join_of(u4_eight(), u3_data);
                             c.arguments[1] = argument;
                             return c;
                         }});
    // A third word that is no switch is ignored.
    amend<cli_case>(cases.back(), [](cli_case& c) { c.arguments.push_back("x.txt"); });
    cases.push_back({"join -j -s refused", [=] {
                         return cli_case{writes_chips("game", u4_eight(), u3_data), {game, "-j", "-s"},
                                         texts::switches_apart("-j -s"), 1, {{game, std::nullopt}}};
                     }});
    cases.push_back({"join /join", [=] {
                         return cli_case{writes_chips("game", u4_eight(), u3_data), {game, "/join"},
                                         texts::join_start(game) + texts::joined(9), 0,
                                         {{game, crt::joined(u4_eight(), u3_data)}}};
                     }, platform::windows_only});
    // Off Windows /join is a path and hence no switch, so game.crt is read as input and converted:
    // the opposite direction from a join with the same words.
    cases.push_back({"no join /join", [] {
                         return cli_case{writes_image(game, eight_banks()), {game, "/join"},
                                         texts::start(game) + texts::done(), 0, eight_bank_files()};
                     }, platform::posix_only});

    // The lengths lie on and beside the borders of a bank and of the chip. An empty image adds no
    // packet, 8193 bytes reach into a second bank, and 524288 is the most that is accepted. The
    // partner is not blank, so something is left to join even at 0.
    for (std::size_t size : {std::size_t(0), std::size_t(1), bank_size - 1, bank_size, bank_size + 1, chip_size - 1,
                             chip_size}) {
        cases.push_back({"join U4 of " + std::to_string(size), [=] { return join_of(crt::pattern(size, 7), u3_data); }});
        cases.push_back({"join U3 of " + std::to_string(size), [=] {
                             return join_of(u4_eight(), crt::pattern(size, 8));
                         }});
    }
    // One byte more than the chip holds. U3 does not exist here, yet the text speaks of U4's size,
    // so the first image is judged completely before the second is asked for.
    cases.push_back({"join U4 larger than the chip", [] {
                         return failed_join(writes_chips("game", crt::pattern(chip_size + 1, 7), std::nullopt),
                                            texts::chip_too_large("game_U4.bin"), 16);
                     }});
    cases.push_back({"join U3 larger than the chip", [] {
                         return failed_join(writes_chips("game", u4_eight(), crt::pattern(chip_size + 1, 8)),
                                            texts::chip_too_large("game_U3.bin"), 16);
                     }});

    // Blank slices are left out, a slice with one byte that is not 0xFF is kept.
    cases.push_back({"join leaves blank banks out", [] {
                         // U4 has data in bank 0, a blank bank 1 and a bank 2 whose last byte
                         // alone is $FE. U3 is a whole chip with one byte that is not $FF, its
                         // very last. That makes 3 packets, so a bank has to be looked through to
                         // its end before it is left out.
                         bytes sparse_u4 = chip_file(3 * bank_size, {{0, bank_data(0, true)}});
                         sparse_u4.back() = 0xFE;
                         const bytes sparse_u3 = chip_file(chip_size, {{chip_size - 1, {0x00}}});
                         return cli_case{writes_chips("game", sparse_u4, sparse_u3), {game, "-j"},
                                         texts::join_start(game) + texts::joined(3), 0,
                                         {{game, crt::joined(sparse_u4, sparse_u3)}}};
                     }});

    cases.push_back({"join names from cart.bin.crt", [=] { return join_of(u4_eight(), u3_data, "cart.bin.crt"); }});
    cases.push_back({"join in a folder with blanks", [=] {
                         return join_of(u4_eight(), u3_data, "my carts/big game.crt");
                     }});
    // The four characters of game all go, so the images are _U4.bin and _U3.bin, while the output
    // keeps the name as given, without an ending being added.
    cases.push_back({"join a short name", [=] {
                         return cli_case{writes_chips("", u4_eight(), u3_data), {"game", "-j"},
                                         texts::join_start("_U4.bin", "_U3.bin", "game") + texts::joined(9), 0,
                                         {{"game", crt::joined(u4_eight(), u3_data)}}};
                     }});
    for (std::string name : {"carts/ab", "carts/abc"})
        cases.push_back({"join a short name in a folder: " + name, [=] {
                             return cli_case{writes_chips("carts/", u4_eight(), u3_data), {name, "-j"},
                                             texts::join_start("carts/_U4.bin", "carts/_U3.bin", name) + texts::joined(9),
                                             0,
                                             {{name, crt::joined(u4_eight(), u3_data)}, {"carts/_U4.bin", u4_eight()}}};
                         }});
}

void add_join_failure_cases(cli_cases& cases)
{
    const bytes u3_data = crt::pattern(3000, 11);
    // `partner` is read without asking whether it holds a value, so callers must give the other
    // image. It has to exist for the error to be about the directory and nothing else.
    auto directory = [](const std::string& name, const std::optional<bytes>& partner, const std::string& partner_name) {
        return [=](const fs::path& dir) {
            fs::create_directory(dir / name);
            write_file(dir / partner_name, *partner);
        };
    };
    cases.push_back({"join without U4", [=] {
                         return failed_join(writes_chips("game", std::nullopt, u3_data),
                                            texts::join_input_error("game_U4.bin"), 1);
                     }});
    cases.push_back({"join without U3", [] {
                         return failed_join(writes_chips("game", u4_eight(), std::nullopt),
                                            texts::join_input_error("game_U3.bin"), 1);
                     }});
    cases.push_back({"join without either", [] {
                         return failed_join(nullptr, texts::join_input_error("game_U4.bin"), 1);
                     }});
    // Both images are at fault: U4 is missing and U3 is too large. Just the first is reported,
    // with status 1 and not the 16 of a size error.
    cases.push_back({"join U4 checked first", [] {
                         return failed_join(writes_chips("game", std::nullopt, crt::pattern(chip_size + 1, 8)),
                                            texts::join_input_error("game_U4.bin"), 1);
                     }});
    cases.push_back({"join U4 is a directory", [=] {
                         return failed_join(directory("game_U4.bin", u3_data, "game_U3.bin"),
                                            texts::join_input_error("game_U4.bin"), 1);
                     }});
    cases.push_back({"join U3 is a directory", [=] {
                         return failed_join(directory("game_U3.bin", u4_eight(), "game_U4.bin"),
                                            texts::join_input_error("game_U3.bin"), 1);
                     }});

    // Nothing is left to join when each image is empty or holds $FF alone, whatever its length.
    // That is a failure with status 8 and makes no output, not even a header without packets.
    for (const auto& [name, u4, u3] : {std::tuple<std::string, bytes, bytes>{"empty", {}, {}},
                                       {"erased", chip_file(chip_size), {}},
                                       {"short and erased", chip_file(100), chip_file(bank_size + 1)}})
        cases.push_back({"join of blank images " + name, [=] {
                             return failed_join(writes_chips("game", u4, u3), texts::both_blank(), 8);
                         }});

    // Puts two good images in place and then whatever `make` leaves under the output's name. The
    // images alone would join without error, so the refusal is due to what already stands there.
    auto existing = [=](setup_step make) {
        return [=](const fs::path& dir) {
            writes_chips("game", u4_eight(), u3_data)(dir);
            make(dir);
        };
    };
    const bytes old = {'o', 'l', 'd'};
    const std::string exists = texts::join_start(game) + texts::output_exists(game);
    cases.push_back({"join onto an existing file", [=] {
                         return cli_case{existing(writes(game, old)), {game, "-j"}, exists, 2,
                                         {{game, old}, {"game_U4.bin", u4_eight()}, {"game_U3.bin", u3_data}}};
                     }});
    cases.push_back({"join onto a directory", [=] {
                         return cli_case{existing(writes(game + "/kept", old)), {game, "-j"}, exists, 2,
                                         {{game + "/kept", old}}};
                     }});
    // A link under the output's name counts as existing, and the file that it leads to keeps its
    // bytes. It is looked at under both names.
    cases.push_back({"join onto a link", [=] { return cli_case{existing([=](const fs::path& dir) {
                         write_file(dir / "other.bin", old);
                         fs::create_symlink("other.bin", dir / game);
                     }),
                     {game, "-j"}, exists, 2, {{"other.bin", old}, {game, old}}}; }});
    // The link leads to a file that does not exist. A check that followed the link would find
    // nothing and go on, and writing would then create nowhere.bin. That this file stays absent
    // shows that the link itself is enough to refuse.
    cases.push_back({"join onto a dangling link", [=] { return cli_case{existing([](const fs::path& dir) { fs::create_symlink("nowhere.bin", dir / game); }),
                     {game, "-j"}, exists, 2, {{"nowhere.bin", std::nullopt}}}; }});
    // Here two reasons to refuse meet, blank images and an existing output. The images win, with
    // status 8, so they are read before the output's name is looked at, and the old file is left
    // alone.
    cases.push_back({"join of blank images onto an existing file", [=] { return cli_case{[=](const fs::path& dir) {
                         writes_chips("game", bytes{}, bytes{})(dir);
                         write_file(dir / game, old);
                     },
                     {game, "-j"}, texts::join_start(game) + texts::both_blank(), 8, {{game, old}}}; }});
}

// ---- An output that is the input under another name ----

void add_input_guard_cases(cli_cases& cases)
{
    const bytes& input = eight_bank_image();
    using link_maker = void (*)(const fs::path&, const fs::path&);
    // The link holds the bare file name, since it stands in the same folder as its target and a
    // relative link is resolved from there.
    const link_maker symbolic = [](const fs::path& target, const fs::path& link) {
        fs::create_symlink(target.filename(), link);
    };
    const link_maker hard = [](const fs::path& target, const fs::path& link) { fs::create_hard_link(target, link); };
    for (const auto& [kind, make] : {std::pair<std::string, link_maker>{"symbolic", symbolic}, {"hard", hard}}) {
        // `make` comes from a structured binding, which a lambda could not capture by a plain [=]
        // before C++20; the capture with an initialiser gives it a variable of its own. The result
        // is a step that writes the image and then links the output's name to it.
        auto linked = [=, make = make](const std::string& output) {
            return [=](const fs::path& dir) {
                write_file(dir / game, input);
                make(dir / game, dir / output);
            };
        };
        // Opening the output for writing would empty the input before it was read to the end,
        // since both names lead to one file. The run must refuse with status 2, the input must
        // still be whole, and the other output must not have been created.
        cases.push_back({"U4 output a " + kind + " link to the input", [=] {
                             return cli_case{linked("game_U4.bin"), {game},
                                             texts::start(game) + texts::output_error("game_U4.bin", false), 2,
                                             {{game, input}, {"game_U3.bin", std::nullopt}}};
                         }});
        cases.push_back({"U3 output a " + kind + " link to the input", [=] {
                             return cli_case{linked("game_U3.bin"), {game, "-p"},
                                             texts::start(game) + texts::output_error("game_U3.bin", true), 2,
                                             {{game, input}, {"game_U4.bin", std::nullopt}}};
                         }});
    }
    // A link by itself is no reason to refuse if it leads to some other file. The write goes
    // through it: other.bin loses its three bytes and holds the U4 image, under either name.
    cases.push_back({"U4 output a link to another file", [=] { return cli_case{[=](const fs::path& dir) {
                         write_file(dir / game, input);
                         write_file(dir / "other.bin", bytes(3, 'x'));
                         fs::create_symlink("other.bin", dir / "game_U4.bin");
                     },
                     {game}, texts::start(game) + texts::done(), 0,
                     {{"other.bin", u4_eight()}, {"game_U4.bin", u4_eight()}, {"game_U3.bin", u3_eight()}, {game, input}}}; }});
}

cli_cases all_cases()
{
    // The functions add to one vector, so the cases are registered in this order. None depends on
    // another, as each starts in a directory of its own.
    cli_cases cases;
    add_help_cases(cases);
    add_name_cases(cases);
    add_padding_cases(cases);
    add_input_cases(cases);
    add_walk_cases(cases);
    add_chip_limit_cases(cases);
    add_cut_short_cases(cases);
    add_output_cases(cases);
    add_listing_switch_cases(cases);
    add_listing_failure_cases(cases);
    add_listing_field_cases(cases);
    add_summary_cases(cases);
    add_damage_cases(cases);
    add_join_cases(cases);
    add_join_failure_cases(cases);
    add_input_guard_cases(cases);
    return cases;
}

// Registers the table as a side effect of initialising this variable, before main() starts
// GoogleTest. It has to stay below all file-scope strings that the cases use, or these would still
// be empty while the table is built.
const bool registered = register_cli_table("command_line_run", all_cases());

// Off Windows, a path such as /home/me/carts/game.crt is an input name, not
// a help switch: the run needs a folder of its own under /home.
TEST(posix_absolute_path, into_a_folder_starting_with_h_converts)
{
    if (windows_program())
        GTEST_SKIP() << "a path of the native program";
    const fs::path home = "/home";
    // Needs a real folder whose path begins with /h, because these two characters are what a help
    // switch would be taken for. Where /home is missing or cannot be written to, the test is
    // skipped and does not fail.
    if (!fs::is_directory(home) || access(home.c_str(), W_OK) != 0)
        GTEST_SKIP() << "cannot make a folder under " << home;
    temp_dir dir(home);
    const std::string input = (dir.path() / "hcarts" / game).string();
    const std::vector<expected_file> padded = {{"hcarts/game_U4.bin", chip_of_banks(0, 7, true, chip_size)},
                                               {"hcarts/game_U3.bin", chip_of_banks(0, 7, false, chip_size)}};
    struct absolute_case {
        std::vector<std::string> arguments;
        std::string output;
        std::vector<expected_file> files;
    };
    // The last entry is a listing, which expects no output files, and the ones before it expect
    // different lengths of the same files. Each is therefore a run of its own on a fresh folder.
    // /P beside the long path shows that a slash can start a switch and a path in one command.
    for (const absolute_case& c :
         {absolute_case{{input}, texts::start(input) + texts::done(),
                        {{"hcarts/game_U4.bin", u4_eight()}, {"hcarts/game_U3.bin", u3_eight()}}},
          absolute_case{{input, "-p"}, texts::start(input) + texts::done(), padded},
          absolute_case{{input, "/P"}, texts::start(input) + texts::done(), padded},
          absolute_case{{input, "-l"}, eight_listing(input),
                        chip_outputs("hcarts/game", left::absent)}}) {
        // Adds the last argument to the message of any check that fails in this turn, since the
        // checks below look the same for all entries.
        SCOPED_TRACE(c.arguments.back());
        // Takes away what the run before has left. Without this the listing would find the padded
        // files and fail, and a conversion that wrote nothing could pass on the files of an
        // earlier one.
        fs::remove_all(dir.path() / "hcarts");
        writes_image("hcarts/" + game, eight_banks())(dir.path());
        program_result result = run_program(dir.path(), c.arguments);
        EXPECT_EQ(result.output, c.output);
        EXPECT_EQ(result.status, 0);
        expect_files(dir.path(), c.files);
    }
}

}  // namespace
