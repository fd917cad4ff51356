// Every real cartridge image of the shared collection, converted and listed
// as a user would: the console texts (the listing's start line among them),
// the status and both chip images are checked against the test-side model
// of the packet walk, and the listing ends as the conversion does. The chip
// images of a file that converts are joined back: the join gives back a
// file in the join's own form byte for byte, and any other file as a
// cartridge with the same chip bytes. Its listing says that an EasyFlash
// starts it exactly when a boot on the test-side C64 runs its code. One
// file's stray bytes after its last packet, which warn, are checked on
// their own too.

#include <gtest/gtest.h>

#include "chip_sizes.h"
#include "crt_builder.h"
#include "easyflash_images.h"
#include "first_code.h"
#include "menu_fit.h"
#include "program_runner.h"
#include "collection_cases.h"
#include "walk_texts.h"

namespace {

// The folder the build names (ROMTWINE_CORPUS_DIR): the same when the cases
// are listed and when each runs.
fs::path corpus_dir()
{
    return ROMTWINE_CORPUS_DIR;
}

std::string as_text(const crt::bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The file of the collection by that name.
crt::bytes corpus_file(const std::string& name)
{
    const std::string contents = read_file(corpus_dir() / name);
    return crt::bytes(contents.begin(), contents.end());
}

// A file of the collection, the test side's walk of it, and a copy of it
// alone in a fresh folder, where the program runs.
struct corpus_copy {
    explicit corpus_copy(const std::string& name) : file(corpus_file(name)), walk(crt::expected_chips(file))
    {
        write_file(dir.path() / name, file);
    }

    const crt::bytes file;
    const crt::chips walk;
    const temp_dir dir;
};

crt::bytes padded(crt::bytes chip)
{
    chip.resize(chip_size, 0xFF);
    return chip;
}

void converts_and_lists_as_its_packets_say(const std::string& name)
{
    if (name.empty())
        GTEST_SKIP() << "no cartridge collection at " << corpus_dir();
    const corpus_copy copy(name);
    const crt::bytes& file = copy.file;
    const crt::chips& walk = copy.walk;
    const fs::path& dir = copy.dir.path();
    program_result result = run_program(dir, {name});
    EXPECT_EQ(result.output, console(texts::conversion(name, walk)));
    EXPECT_EQ(result.status, walk.status);

    const std::string stem = name.substr(0, name.size() - 4);
    const fs::path u4 = dir / (stem + "_U4.bin");
    const fs::path u3 = dir / (stem + "_U3.bin");
    if (walk.status == 4) {
        EXPECT_FALSE(fs::exists(u4) || fs::exists(u3)) << "outputs of a file without a header";
    } else {
        const bool converted = walk.status == 0;
        EXPECT_TRUE(read_file(u4) == (converted ? as_text(walk.u4) : "")) << "U4 differs";
        EXPECT_TRUE(read_file(u3) == (converted ? as_text(walk.u3) : "")) << "U3 differs";
    }

    program_result listing = run_program(dir, {name, "-l"});
    EXPECT_EQ(listing.status, walk.status) << "the listing ends otherwise than the conversion";
    EXPECT_EQ(listing.output, console(texts::listing(name, walk)));
    if (walk.status != 0)
        return;

    // Joined back from its chips: the file itself when it is in the join's
    // form, else a cartridge that converts to the same chip bytes.
    const crt::bytes joined = crt::joined(walk.u4, walk.u3);
    fs::rename(dir / name, dir / "original.crt");
    program_result join = run_program(dir, {name, "-j"});
    EXPECT_EQ(join.status, 0) << "the join";
    EXPECT_TRUE(read_file(dir / name) == as_text(joined)) << "the joined file differs from the join's form";
    if (joined == file)
        return;
    EXPECT_EQ(run_program(dir, {name, "-p"}).status, 0) << "the joined file's conversion";
    EXPECT_TRUE(read_file(u4) == as_text(padded(walk.u4))) << "U4 of the joined file differs";
    EXPECT_TRUE(read_file(u3) == as_text(padded(walk.u3))) << "U3 of the joined file differs";
}

const bool registered = register_cases<std::string>("collection/corpus_file", "converts_and_lists_as_its_packets_say",
                                                    collection_cases(corpus_dir()), converts_and_lists_as_its_packets_say);

// The listing's start line against a boot on the test-side C64: the
// listing says an EasyFlash starts the cartridge exactly when, switched on
// with the chips as converted, the board runs the cartridge's own code (a
// normal or Ocean cartridge's through the KERNAL in its own mode).
void its_listing_says_it_starts_exactly_when_it_boots(const std::string& name)
{
    if (name.empty())
        GTEST_SKIP() << "no cartridge collection at " << corpus_dir();
    const corpus_copy copy(name);
    const crt::chips& walk = copy.walk;
    const fs::path& dir = copy.dir.path();
    const program_result listing = run_program(dir, {name, "-l"});
    ASSERT_EQ(listing.status, walk.status);
    if (walk.status != 0) {
        // Not a C64 cartridge, or a damaged one: nothing is said of a start.
        EXPECT_EQ(listing.output.find("Start:"), std::string::npos) << listing.output;
        return;
    }
    const bool listed_as_starting = listing.output.find("an EasyFlash starts this cartridge.") != std::string::npos;
    ASSERT_EQ(run_program(dir, {name}).status, 0);
    const std::string stem = name.substr(0, name.size() - 4);
    const std::string u4 = read_file(dir / (stem + "_U4.bin")), u3 = read_file(dir / (stem + "_U3.bin"));
    const crt::bytes u4_image(u4.begin(), u4.end()), u3_image(u3.begin(), u3.end());

    const bool kernal_kind = (walk.hardware_type == 0 || walk.hardware_type == 5) && walk.exrom == 0;
    const bool boots = kernal_kind
        ? c64::kernal_starts_in(u4_image, u3_image,
                                walk.game == 0 ? c64::cartridge_mode::sixteen_k : c64::cartridge_mode::eight_k)
        : c64::runs_own_code(u4_image, u3_image, walk.u4_written, walk.u3_written);
    EXPECT_EQ(listed_as_starting, boots) << listing.output;

    // A menu takes it exactly when its kind and packets let it in and its own start works.
    const program_result menu = run_program(dir, {name, "-m", "menu"});
    EXPECT_EQ(menu.status == 0,
              c64::menu_takes(walk.hardware_type, walk.exrom, walk.game, c64::packets_of(copy.file)))
        << menu.output;
}

const bool boots_registered = register_cases<std::string>("collection/corpus_file",
                                                          "its_listing_says_it_starts_exactly_when_it_boots",
                                                          collection_cases(corpus_dir()),
                                                          its_listing_says_it_starts_exactly_when_it_boots);

// A real cartridge with 12 bytes after its last packet that no length field
// announces: two 8 KiB packets, U4 bank 0 and U3 bank 0. It converts after
// a warning, and its listing gives the same warning after the rows.
TEST(stray_bytes, tamtest_converts_after_a_warning_of_12_bytes)
{
    const fs::path original = corpus_dir() / "C64_carts_tamtest_tamtest.crt";
    if (!fs::is_regular_file(original))
        GTEST_SKIP() << "no " << original;
    const std::string contents = read_file(original);
    const crt::bytes file(contents.begin(), contents.end());
    ASSERT_EQ(file.size(), 64 + 2 * (16 + bank_size) + 12);

    temp_dir dir;
    write_file(dir.path() / "tamtest.crt", file);
    program_result result = run_program(dir.path(), {"tamtest.crt"});
    EXPECT_EQ(result.output, console(texts::start("tamtest.crt") + texts::stray_after_last(12) + texts::done()));
    EXPECT_EQ(result.status, 0);
    const auto data = [&](std::size_t packet) {
        auto from = file.begin() + long(64 + packet * (16 + bank_size) + 16);
        return std::string(from, from + long(bank_size));
    };
    EXPECT_TRUE(read_file(dir.path() / "tamtest_U4.bin") == data(0)) << "U4 differs";
    EXPECT_TRUE(read_file(dir.path() / "tamtest_U3.bin") == data(1)) << "U3 differs";

    program_result listing = run_program(dir.path(), {"tamtest.crt", "-l"});
    EXPECT_EQ(listing.status, 0);
    const std::string rows_then_warning = "      8272    0  $A000  8192   U3 $00000\n" + texts::stray_after_last(12)
        + "\nU4: 1 packets, 8192 bytes\n";
    EXPECT_NE(listing.output.find(console(rows_then_warning)), std::string::npos) << listing.output;
}

}  // namespace
