// The size of the assembled menu program and where the menu reads the
// directory and the title (U3 offsets in bank 0): written with the menu's
// bytes by scripts/assemble_menu.sh from src/menu/menu.s. Do not edit it
// by hand.
#pragma once

#include <cstddef>

constexpr std::size_t menu_program_size = 1082;
constexpr std::size_t menu_directory_at = 0x0000;
constexpr std::size_t menu_entry_size = 24;
constexpr std::size_t menu_title_at = 0x1B08;
