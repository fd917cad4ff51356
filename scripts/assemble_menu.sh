#!/bin/sh
# Assembles the menu cartridge's fixed code, src/menu/menu.s and boot.s,
# with ca65 and ld65 (Debian package cc65) and writes the C++ table
# src/menu/menu_code.cpp and the header of its size and symbols
# src/menu/menu_code_size.h, or both into the folder given, so that
# building romtwine needs no assembler. Exits with 77 when ca65 or ld65 is
# missing.
#   sh scripts/assemble_menu.sh [output-folder]
set -eu
source_dir="$(cd "$(dirname "$0")/.." && pwd)/src/menu"
output="${1:-$source_dir}"

. "$(dirname "$0")/cc65_work.sh"
for part in menu boot; do
    ca65 -g -I "$source_dir" -o "$work/$part.o" "$source_dir/$part.s"
done
(cd "$work" && ld65 -C "$source_dir/menu.cfg" -Ln labels -o unused menu.o boot.o)

boot_size="$(wc -c <"$work/boot.bin" | tr -d ' ')"
if [ "$boot_size" -ne 1256 ]; then
    echo "the boot code is $boot_size bytes, not 1256" >&2
    exit 1
fi
# A symbol's value from the linker's labels ("al 00A000 .directory").
value_of() {
    value="$(awk -v name=".$1" '$3 == name { print $2 }' "$work/labels")"
    if [ -z "$value" ]; then
        echo "no symbol $1 in menu.s" >&2
        exit 1
    fi
    echo "$((0x$value))"
}

# What the program writes and reads as menu.s has it.
symbols="title_length entry_size entry_name name_length entry_flags entry_bank entry_offset entry_size_at
    flags_base type_mask type_end type_program type_8k type_16k type_ultimax type_ultimax_romh most_entries
    long_name_size name_most"
for symbol in directory title long_names $symbols; do
    value_of "$symbol" >/dev/null
done

# The menu's program ends before the table of the names' rests.
menu_size="$(wc -c <"$work/menu.bin" | tr -d ' ')"
long_names="$(value_of long_names)"
if [ "$menu_size" -gt $((long_names - 0x8000)) ]; then
    echo "the menu is $menu_size bytes, more than ROML has before the names' table" >&2
    exit 1
fi

# The CPU sees ROML of bank 0 at $8000 and ROMH at $A000 in the menu's 16K
# mode: the places as offsets in U4 and U3.
place() {
    printf '0x%04X' $(($(value_of "$1") - $2))
}

{
    echo "// The size of the assembled menu program and what menu.s reads and the"
    echo "// program writes: the places (offsets in U4 and U3 of bank 0), the"
    echo "// directory entry's layout, the types and the limits. Written with the"
    echo "// menu's bytes by scripts/assemble_menu.sh from src/menu/menu.s; do not"
    echo "// edit it by hand."
    echo "#pragma once"
    echo ""
    echo "#include <cstddef>"
    echo ""
    echo "constexpr std::size_t menu_program_size = $menu_size;"
    echo "constexpr std::size_t menu_directory_at = $(place directory 0xA000);"
    echo "constexpr std::size_t menu_title_at = $(place title 0xA000);"
    echo "constexpr std::size_t menu_long_names_at = $(place long_names 0x8000);"
    for symbol in $symbols; do
        echo "constexpr std::size_t menu_$symbol = $(value_of "$symbol");"
    done
} >"$output/menu_code_size.h.new"

{
    echo "// The menu cartridge's fixed code: assembled from src/menu/menu.s, boot.s"
    echo "// and menu.cfg by scripts/assemble_menu.sh, which remakes this file. Do"
    echo "// not edit it by hand."
    echo "#include \"menu/menu_code.h\""
    echo ""
    echo "const std::array<unsigned char, menu_program_size> menu_program = {"
    byte_table "$work/menu.bin"
    echo "};"
    echo ""
    echo "const std::array<unsigned char, boot_code_size> boot_code = {"
    byte_table "$work/boot.bin"
    echo "};"
} >"$output/menu_code.cpp.new"
mv "$output/menu_code_size.h.new" "$output/menu_code_size.h"
mv "$output/menu_code.cpp.new" "$output/menu_code.cpp"
