// PLACEHOLDER until the assembled table lands.
#pragma once
#include <array>
#include <cstddef>
constexpr std::size_t startup_code_at = 0x1F00;   // in U3 (bank 0)
constexpr std::size_t startup_code_size = 256;
constexpr std::size_t startup_bank_at = 0xF8;
constexpr std::size_t startup_mode_at = 0xF9;
extern const std::array<unsigned char, startup_code_size> startup_code;
