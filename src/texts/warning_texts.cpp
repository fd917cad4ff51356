/*
 * Prints a warning by using its kind as the index into a table of texts and letting print_filled
 * put the facts in. printed_diagnostics::warn hands a warning straight to print_warning, so
 * nothing is collected or held back.
 */
#include "texts/warning_texts.h"

#include <cstddef>
#include <iterator>

#include "texts/filler.h"

namespace {

// In the order of warning_kind, with the places of print_filled.
constexpr const char* texts[] = {
    "\a\n File seems to be too large: \n %n\n Will try anyway...\n\n",
    "\a\n WARNING, EasyFlash cartridge hardware type is not set in .crt.\n",
    "\a\n WARNING, %s bytes before the CHIP packet at offset %o belong to no packet.\n",
    "\a\n WARNING, %s bytes after the last CHIP packet belong to no packet.\n",
    "\a\n WARNING, no CBM80 at $8004: the KERNAL will not start this cartridge.\n",
    ("\a\n WARNING, U3 bank 0 $1F00-$1FFF holds the start-up code, not the copy of bank 0 that the cartridge shows "
     "at $BF00-$BFFF.\n"),
};

// Stops the build when a text is missing or surplus; two texts in the wrong order would still
// compile.
static_assert(std::size(texts) == std::size_t(warning_kind::count_), "a warning kind without its text");

}  // namespace

void print_warning(const warning& what)
{
    print_filled(texts[std::size_t(what.kind)], what.about);
}

void printed_diagnostics::warn(const warning& what)
{
    print_warning(what);
}
