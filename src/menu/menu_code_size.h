// The size of the assembled menu program, written with its bytes.
#pragma once

#include <cstddef>

constexpr std::size_t menu_program_size = 1;
