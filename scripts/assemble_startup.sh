#!/bin/sh
# Assembles the start-up code src/easyflash/startup.s with ca65 and ld65
# (Debian package cc65) and writes its 256 bytes as the C++ table
# src/easyflash/startup_code.cpp, or to the file given, so that building
# romtwine needs no assembler. Exits with 77 when ca65 or ld65 is missing.
#   sh scripts/assemble_startup.sh [output.cpp]
set -eu
source_dir="$(cd "$(dirname "$0")/.." && pwd)/src/easyflash"
output="${1:-$source_dir/startup_code.cpp}"

. "$(dirname "$0")/cc65_work.sh"
ca65 -g -o "$work/startup.o" "$source_dir/startup.s"
ld65 -C "$source_dir/startup.cfg" -Ln "$work/labels" -o "$work/startup.bin" "$work/startup.o"

size="$(wc -c <"$work/startup.bin" | tr -d ' ')"
if [ "$size" -ne 256 ]; then
    echo "the start-up code is $size bytes, not 256" >&2
    exit 1
fi

# The parameter bytes' offsets within the block, from the linker's labels
# ("al 00FFF8 .bank"), for the table to check the header's constants.
offset_of() {
    awk -v name=".$1" '$3 == name { print "0x" substr($2, length($2) - 1) }' "$work/labels"
}
bank_at="$(offset_of bank)"
mode_at="$(offset_of mode)"
if [ -z "$bank_at" ] || [ -z "$mode_at" ]; then
    echo "no labels bank and mode in startup.s" >&2
    exit 1
fi

{
    echo "// The start-up code's bytes, with both parameter bytes 0: assembled from"
    echo "// src/easyflash/startup.s and startup.cfg by scripts/assemble_startup.sh,"
    echo "// which remakes this file. Do not edit it by hand."
    echo "#include \"startup_code.h\""
    echo ""
    echo "static_assert(startup_bank_at == $bank_at, \"startup.s has the bank elsewhere\");"
    echo "static_assert(startup_mode_at == $mode_at, \"startup.s has the mode elsewhere\");"
    echo ""
    echo "const std::array<unsigned char, startup_code_size> startup_code = {"
    byte_table "$work/startup.bin"
    echo "};"
} >"$output.new"
mv "$output.new" "$output"
