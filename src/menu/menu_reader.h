// Reading a file of a menu into its model, with every check, before
// anything is placed. The kind comes from the content: a cartridge starts
// with the cartridge signature; any other file whose name ends in .prg is a
// program.
#pragma once

#include <string>

#include "core/diagnostics.h"
#include "core/failure.h"
#include "crt/crt_reader.h"
#include "easyflash/chip_images.h"
#include "easyflash/placement_record.h"
#include "menu/menu_input.h"

// A cartridge goes in when it is a normal 8K, 16K or Ultimax one of bank 0
// alone, each packet where its mode shows it, and an Ultimax one's reset
// vector points at its code. An 8K or 16K one without CBM80 at $8004 goes
// in with a warning: the KERNAL starts BASIC instead, as on its own
// hardware. A program goes in when it has at least one byte and lies
// within $0801-$CFFF. Warnings of a cartridge's walk go to the sink, but
// for the header's hardware type, which is no news for a menu's
// cartridges. The reader's state is the caller's, reused from one file to
// the next; the trial holds a cartridge placed as its mode shows it.
struct start_trial {
    chip_images& images;
    placement_record& record;
};
failure read_menu_input(const std::string& name, crt_input& file, menu_input& input, start_trial& trial,
                        diagnostics& sink);
