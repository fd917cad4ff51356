// The console texts of start-up code (-s), as a user sees them, for
// building the expected output of a run; the other texts are in
// console_texts.h.
#pragma once

#include <cstdio>
#include <string>

#include "console_texts.h"

namespace texts {

// The kinds of cartridge that start-up code serves, as its closing line
// names them.
enum class start_up_kind { normal_8k, normal_16k, ocean };

inline std::string kind_refused(unsigned hardware_type, unsigned exrom, unsigned game)
{
    return "\a\nStart-up code can be added to a normal 8K or 16K cartridge (hardware type 0) or an Ocean one "
           "(type 5), not to hardware type "
        + std::to_string(hardware_type) + " with EXROM line " + std::to_string(exrom) + ", GAME line "
        + std::to_string(game) + ".\n Program will exit\n\n" + prompt;
}

inline std::string not_one_bank(std::size_t offset, unsigned load, std::size_t size)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "$%04X", load);
    return "\a\nCHIP packet at offset " + std::to_string(offset) + " does not fit one bank of an EasyFlash: load "
        + hex + ", " + std::to_string(size) + " bytes.\n Program will exit\n\n" + prompt;
}

inline std::string code_place_taken()
{
    return "\a\nThe cartridge writes U3 bank 0 at $1F00-$1FFF, where the start-up code must go.\n Program will exit\n\n"
        + prompt;
}

// A cartridge that -s leaves as it is, which would not start.
inline std::string vector_refused()
{
    return "\a\nThe cartridge's reset vector does not point at its code: an EasyFlash will not start it.\n"
           " Program will exit\n\n"
        + prompt;
}

inline const std::string no_cbm80_warning = "\a\n WARNING, no CBM80 at $8004: the KERNAL will not start this cartridge.\n";
inline const std::string ocean_copy_cut = "\a\n WARNING, U3 bank 0 $1F00-$1FFF holds the start-up code, not the copy of "
                                          "bank 0 that the cartridge shows at $BF00-$BFFF.\n";

inline std::string start_up_added(start_up_kind kind, bool sixteen_k)
{
    const char* names[] = {"normal 8K cartridge", "normal 16K cartridge", "Ocean cartridge"};
    return std::string("\nStart-up code added: ") + names[int(kind)] + ", "
        + (kind == start_up_kind::ocean ? "" : "moved to bank 1, ") + "started in " + (sixteen_k ? "16K" : "8K")
        + " mode.\n";
}

inline const std::string no_start_up_code =
    "\nNo start-up code added: an EasyFlash starts this kind of cartridge from its own reset vector.\n";

}  // namespace texts
