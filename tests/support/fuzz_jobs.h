// The jobs of the fuzz targets. Each puts one input into files of its own
// folder, runs the program on them in-process, checks what a user relies on
// (the status, which files exist afterwards and what they hold) and empties
// the folder again. The fuzz targets and the replay of their inputs
// (fuzz/corpus, fuzz/regressions) run these same jobs, so a saved input
// takes the path that it took in the target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What went wrong with one input, empty when all is as it should be.
using fuzz_job = std::string (*)(const std::string& folder, const std::uint8_t* data, std::size_t size);

// The input as a cartridge, converted; its last byte's lowest bit asks for
// -p, the next bit for -s.
std::string convert_job(const std::string& folder, const std::uint8_t* data, std::size_t size);

// The input as a cartridge, listed, then converted: the same status, no file.
std::string list_job(const std::string& folder, const std::uint8_t* data, std::size_t size);

// The input's first half as S_U4.bin, the rest as S_U3.bin, joined into
// S.crt; a joined cartridge converted with -p gives both chips back.
std::string join_job(const std::string& folder, const std::uint8_t* data, std::size_t size);

// The input split into cartridges and programs (see menu_fuzz_job.cpp),
// -m over them: a failure's status and no file made, or the images with
// every file where its directory entry says.
std::string menu_job(const std::string& folder, const std::uint8_t* data, std::size_t size);

// The names of what a folder holds, sorted.
std::vector<std::string> names_in(const std::string& folder);

// Every fuzz target's name; fuzz/corpus/convert/ holds convert_fuzzer's
// corpus, and so on.
inline constexpr std::string_view fuzz_targets[] = {"convert_fuzzer", "list_fuzzer", "join_fuzzer", "menu_fuzzer"};

// The job of a fuzz target by its name ("convert_fuzzer", ...); null for none.
fuzz_job job_of_target(std::string_view target);

// Standard output to /dev/null: std::cout still works, and writes nowhere.
// False when that could not be done.
bool silence_standard_output();

// A new empty folder under the temporary folder ($TMPDIR, else /tmp),
// removed with what it holds when the process ends normally. Empty when it
// cannot be made.
std::string make_job_folder(std::string_view what);
