// The bundled example, examples/easy.crt: an EasyFlash cartridge of four
// banks on each chip, each filled with a line that names its chip and bank,
// that an EasyFlash starts: U3 bank 0 begins with a loop that flashes the
// border, and the reset vector points at it.
#pragma once

#include "crt_builder.h"

namespace crt {

bytes example_cartridge();

}  // namespace crt
