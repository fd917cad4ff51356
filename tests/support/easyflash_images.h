// A normal 8K/16K or Ocean cartridge on an EasyFlash that starts it by
// itself: the chip images as `romtwine cart.crt -s` writes them, and the
// check that a machine shows a cartridge bank where the cartridge's own
// hardware would.
#pragma once

#include <string>
#include <vector>

#include "c64_machine.h"
#include "crt_builder.h"

namespace c64 {

struct chip_images {
    bytes u4;
    bytes u3;
};

// Each packet of cartridge bank k in EasyFlash bank k + shift (8 KiB banks):
// an $8000 packet's first 8 KiB in U4 and the rest in U3, an $A000 or $E000
// packet in U3; and last the start-up code in U3 bank 0 at $1F00, with
// `shift` as its bank and `mode` as its value for $DE02. Each image is as
// long as its highest write, $FF where nothing was written.
// With `shown_twice` (an Ocean cartridge of 16K mode, every packet of 8 KiB
// at most at $8000) each packet goes into U3's bank too, as its hardware
// shows it at $A000 as well; U3 bank 0 only up to the code at $1F00.
chip_images startup_images(const std::vector<crt::packet>& packets, unsigned shift, unsigned char mode,
                           bool shown_twice = false);

// The packets of a cartridge file, as far as the packet walk takes them.
std::vector<crt::packet> packets_of(const bytes& file);

// Empty when the machine shows the bytes of the cartridge's packets of
// bank `bank` as the cartridge's hardware would: ROML at $8000-$9FFF and,
// in 16K mode, ROMH at $A000-$BFFF; else where they first differ.
std::string first_difference(const machine& shown, const std::vector<crt::packet>& packets, unsigned bank);

}  // namespace c64
