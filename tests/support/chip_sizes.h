// The sizes the tests build with and expect: a flash chip, one bank of it,
// and the input size past which the program warns.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t chip_size = 524288;   // one 4-Mbit flash chip, 512 KiB
constexpr std::size_t bank_size = 8192;     // one bank of one chip, as a join writes it
constexpr unsigned chip_banks = 64;         // banks of bank_size in a chip
constexpr std::int64_t input_size_limit = 1059998;  // larger inputs are converted after a warning
