// The chip images that `romtwine cart.crt -s` writes for the normal 8K/16K
// and Ocean cartridges of the shared collection, booted on the test-side
// C64: each must reach the KERNAL's reset in the mode that its header's
// EXROM and GAME give, at the bank the start-up code names, showing the
// cartridge's bank 0; an Ocean cartridge's bank writes must find its other
// banks. Skipped where the collection is absent; a help screen that does
// not offer -s fails.

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "easyflash/startup_code.h"
#include "easyflash_boot.h"
#include "easyflash_images.h"
#include "program_runner.h"
#include "collection_cases.h"

namespace {

constexpr unsigned ocean = 5;

// Fixed when the tests are built, so that the cases that ctest runs are
// the ones it found.
const fs::path corpus_dir = STARTUP_CORPUS_DIR;

crt::bytes read_bytes(const fs::path& file)
{
    const std::string contents = read_file(file);
    return crt::bytes(contents.begin(), contents.end());
}

// The file's first 64 bytes (fewer when it is shorter): its header.
crt::bytes header_of(const fs::path& file)
{
    crt::bytes header(64);
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(header.data()), std::streamsize(header.size()));
    header.resize(std::size_t(in.gcount()));
    return header;
}

// A C64 cartridge of hardware type 0 with /EXROM active (8K or 16K), or an
// Ocean one.
bool starts_with_startup_code(const crt::bytes& header)
{
    static const std::string signature = "C64 CARTRIDGE   ";
    if (header.size() < 64 || !std::equal(signature.begin(), signature.end(), header.begin()))
        return false;
    const unsigned type = crt::big_endian(header, 0x16, 2);
    return (type == 0 && header[0x18] == 0) || type == ocean;
}

bool program_offers_startup_code()
{
    static const bool offered = [] {
        temp_dir dir;
        return run_program(dir.path(), {"-h"}).output.find(" -s") != std::string::npos;
    }();
    return offered;
}

void starts_as_on_its_own_hardware(const std::string& name)
{
    if (name.empty())
        GTEST_SKIP() << "no normal or Ocean cartridges at " << corpus_dir;
    ASSERT_TRUE(program_offers_startup_code()) << "the program's help screen does not offer -s";
    const crt::bytes file = read_bytes(corpus_dir / name);

    temp_dir dir;
    write_file(dir.path() / name, file);
    const program_result result = run_program(dir.path(), {name, "-s"});
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string stem = name.substr(0, name.size() - 4);
    const crt::bytes u4 = read_bytes(dir.path() / (stem + "_U4.bin"));
    const crt::bytes u3 = read_bytes(dir.path() / (stem + "_U3.bin"));
    ASSERT_GE(u3.size(), startup_code_at + startup_code_size) << "no start-up code in U3";

    // The start-up code as committed but for its two parameter bytes.
    crt::bytes block(u3.begin() + long(startup_code_at), u3.begin() + long(startup_code_at + startup_code_size));
    const unsigned char bank = block[startup_bank_at];
    block[startup_bank_at] = block[startup_mode_at] = 0;
    EXPECT_TRUE(std::equal(block.begin(), block.end(), startup_code.begin())) << "the start-up code differs";

    c64::boot_result booted = c64::boot(u4, u3);
    ASSERT_TRUE(booted.reached) << booted.fault;
    EXPECT_EQ(booted.state.mode(), file[0x19] == 0 ? c64::cartridge_mode::sixteen_k : c64::cartridge_mode::eight_k);
    EXPECT_EQ(booted.state.bank(), bank);
    const std::vector<crt::packet> packets = c64::packets_of(file);
    EXPECT_EQ(c64::first_difference(booted.state, packets, 0), "");
    if (crt::big_endian(file, 0x16, 2) != ocean)
        return;
    for (const crt::packet& p : packets) {
        booted.state.write(c64::bank_register, (unsigned char)p.bank);
        EXPECT_EQ(c64::first_difference(booted.state, packets, p.bank), "") << "Ocean bank " << p.bank;
    }
}

const bool registered = register_cases<std::string>("collection/startup_corpus", "starts_as_on_its_own_hardware",
                                                    collection_cases(corpus_dir,
                                                                     [](const fs::path& file) {
                                                                         return starts_with_startup_code(header_of(file));
                                                                     }),
                                                    starts_as_on_its_own_hardware);

}  // namespace
