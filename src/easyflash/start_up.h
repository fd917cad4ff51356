// Start-up code (-s): what an EasyFlash needs to start a normal 8K or 16K
// cartridge or an Ocean one. It starts in Ultimax mode at bank 0 from the
// reset vector in U3 bank 0; the code there switches the board into the
// cartridge's own mode at the cartridge's first bank and lets the KERNAL
// start it, as the cartridge's own hardware would. An Ultimax or EasyFlash
// cartridge gets no code: -s places it as the board shows it and checks
// that the board starts it from its own reset vector.
#pragma once

#include <string>

#include "core/diagnostics.h"
#include "core/failure.h"
#include "easyflash/start_check.h"
#include "crt/cartridge_header.h"
#include "easyflash/byte_placer.h"
#include "easyflash/placed_cartridge.h"
#include "easyflash/placement.h"

enum class start_up_kind {
    ultimax,     // the board starts these from their own reset vector
    easyflash,
    normal_8k,
    normal_16k,
    ocean,
    unknown,     // no start-up code for it
};

struct start_up_plan {
    start_up_kind kind = start_up_kind::unknown;
    bool sixteen_k = false;  // the mode it starts in: 16K, else 8K
    int shift = 0;           // banks before the cartridge's first: the code's own bank 0

    bool adds_code() const
    {
        return kind == start_up_kind::normal_8k || kind == start_up_kind::normal_16k || kind == start_up_kind::ocean;
    }
    // Where -s puts the packets.
    bank_layout layout() const;
};

start_up_plan plan_start_up(const cartridge_header& header);

// The failure for a header of no kind that start-up code serves.
failure refuse_start_up(const cartridge_header& header);

// "8K" or "16K".
const char* mode_name(const start_up_plan& plan);

// "normal 8K cartridge", "normal 16K cartridge" or "Ocean cartridge" for the
// kinds that get code; else empty.
const char* kind_name(const start_up_plan& plan);

// After the walk, what -s checks of the chips placed by the plan's layout:
// a cartridge that gets code must leave the code's place free; one left as
// it is must start from its own reset vector.
failure check_start_up(const byte_placer& placed, const start_up_plan& plan);

// The check, then, for a cartridge that gets code: copies the banks of an
// Ocean cartridge that shows them twice, warns when the KERNAL would not
// start the cartridge, and puts the code into U3 bank 0.
failure add_start_up(byte_placer& placed, const start_up_plan& plan, diagnostics& sink);

// The line after the images are written, either way (no line feeds).
std::string start_up_line(const start_up_plan& plan);

// The start verdict on chips as placed: a cartridge of a kind that gets
// code, placed without it, has no EasyFlash vector; the rest start as the
// chips say.
start_verdict start_of(const byte_placer& placed, const start_up_plan& plan);

// What -s makes of a cartridge, read from the images it would write.
struct start_up_outcome {
    enum class result {
        none,           // not asked: the plain conversion starts, or -s serves no such kind
        adds_code,      // its code starts the cartridge in its mode
        kernal_misses,  // its code runs, but the KERNAL starts BASIC: no CBM80
        places_shown,   // an Ultimax cartridge placed as the board shows it starts
        refused,        // -s would end with this failure
    };
    result what = result::none;
    start_up_plan plan;
    failure refusal;
};

// From the images that -s placed and gave their code, and its failure if any.
start_up_outcome judge_start_up(const placed_cartridge& placed, const chip_images& images, const start_up_plan& plan,
                                const failure& refusal);
