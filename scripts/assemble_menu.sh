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
menu_size="$(wc -c <"$work/menu.bin" | tr -d ' ')"
if [ "$menu_size" -gt 8192 ]; then
    echo "the menu is $menu_size bytes, more than ROML's 8192" >&2
    exit 1
fi

# A symbol's value from the linker's labels ("al 00A000 .directory").
value_of() {
    awk -v name=".$1" '$3 == name { print $2 }' "$work/labels"
}
directory="$(value_of directory)"
title="$(value_of title)"
entry_size="$(value_of entry_size)"
if [ -z "$directory" ] || [ -z "$title" ] || [ -z "$entry_size" ]; then
    echo "no symbols directory, title and entry_size in menu.s" >&2
    exit 1
fi
# The CPU sees ROMH of bank 0 at $A000 in the menu's 16K mode.
romh_offset() {
    printf '0x%04X' $((0x$1 - 0xA000))
}

{
    echo "// The size of the assembled menu program and where the menu reads the"
    echo "// directory and the title (U3 offsets in bank 0): written with the menu's"
    echo "// bytes by scripts/assemble_menu.sh from src/menu/menu.s. Do not edit it"
    echo "// by hand."
    echo "#pragma once"
    echo ""
    echo "#include <cstddef>"
    echo ""
    echo "constexpr std::size_t menu_program_size = $menu_size;"
    echo "constexpr std::size_t menu_directory_at = $(romh_offset "$directory");"
    echo "constexpr std::size_t menu_entry_size = $((0x$entry_size));"
    echo "constexpr std::size_t menu_title_at = $(romh_offset "$title");"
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
