// Reading a file of a menu into its model, with every check, before
// anything is placed. The kind comes from the content: a cartridge starts
// with the cartridge signature; any other file whose name ends in .prg is a
// program.
#pragma once

#include <string>

#include "core/diagnostics.h"
#include "core/failure.h"
#include "crt/crt_reader.h"
#include "menu/menu_input.h"

// A cartridge goes in when it is a normal one (hardware type 0) of bank 0
// alone: 8K ($8000-$9FFF), 16K ($8000-$BFFF) or Ultimax ($8000-$9FFF and
// $E000-$FFFF, or 16 KiB from $8000, with its reset vector). A program
// goes in when it has at least one byte and lies within $0801-$CFFF.
// Warnings of a cartridge's walk go to the sink, but for the header's
// hardware type, which is no news for a menu's cartridges. The reader's
// state is the caller's, reused from one file to the next.
failure read_menu_input(const std::string& name, crt_input& file, menu_input& input, diagnostics& sink);
