// The size of the assembled menu program and what menu.s reads and the
// program writes: the places (offsets in U4 and U3 of bank 0), the
// directory entry's layout, the types and the limits. Written with the
// menu's bytes by scripts/assemble_menu.sh from src/menu/menu.s; do not
// edit it by hand.
#pragma once

#include <cstddef>

constexpr std::size_t menu_program_size = 2042;
constexpr std::size_t menu_directory_at = 0x0000;
constexpr std::size_t menu_title_at = 0x1B08;
constexpr std::size_t menu_long_names_at = 0x1000;
constexpr std::size_t menu_title_length = 16;
constexpr std::size_t menu_entry_size = 24;
constexpr std::size_t menu_entry_name = 0;
constexpr std::size_t menu_name_length = 16;
constexpr std::size_t menu_entry_flags = 16;
constexpr std::size_t menu_entry_bank = 17;
constexpr std::size_t menu_entry_offset = 19;
constexpr std::size_t menu_entry_size_at = 21;
constexpr std::size_t menu_flags_base = 96;
constexpr std::size_t menu_type_mask = 31;
constexpr std::size_t menu_type_end = 31;
constexpr std::size_t menu_type_program = 1;
constexpr std::size_t menu_type_8k = 16;
constexpr std::size_t menu_type_16k = 17;
constexpr std::size_t menu_type_ultimax = 18;
constexpr std::size_t menu_type_ultimax_romh = 19;
constexpr std::size_t menu_most_entries = 255;
constexpr std::size_t menu_long_name_size = 16;
constexpr std::size_t menu_name_most = 32;
