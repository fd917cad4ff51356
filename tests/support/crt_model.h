// The test-side model of the packet walk and of the join: what the program
// must make of a cartridge file and of two chip images, for the tests to
// compare with what it does make.
//
// It is a second implementation on purpose, written apart from the program
// (from the format and the behaviour the program promises, not from src/),
// so that a fault in either shows as a difference between the two. It uses
// nothing of src/; keep it so, and give it only what a test needs to predict,
// never a copy of the program's code.
//
// After the 64-byte header the walk searches for the next "CHIP"; from
// there it takes the packet's 16-byte header and its data, and searches
// again right after the data, until the end of the file. A packet stops
// the walk when its header or data is cut short by the end of the file,
// when its length field is shorter than 16 + its image size, or when it does
// not fit the chip (bank x size + size past 512 KiB, with the whole 16-bit
// bank). No "CHIP" after the header ends it too.
//
// A packet whose data write a byte that an earlier packet wrote with
// another value ends the walk there (status 8); the same value again
// passes, and marks the row "overwrites" as any byte of its range that was
// written before does.
//
// Bytes that no length field announces belong to no packet: before a
// packet, those after where the previous packet's length field says it ends
// (for the first packet, the header's, at least 64); 1 to 15 of them warn,
// 16 or more stop the walk at that packet. After the last packet, where no
// "CHIP" follows, those after both its data and its announced end: 1 to 15
// warn, unless they begin like a cut "CHIP" ("C", "CH", "CHI"), which, like
// 16 or more, ends the walk as no packet found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "crt_builder.h"

namespace crt {

enum class ending {
    converted, no_signature, no_packet, cut_short, past_length_field, does_not_fit, unannounced, conflict
};

// One packet as the walk meets it, as the listing shows it.
struct placement {
    std::size_t offset = 0;  // of its "CHIP"
    unsigned bank = 0;       // the whole 16-bit bank field
    unsigned load = 0;       // the whole load address field
    std::size_t size = 0;
    bool u4 = true;
    bool overwrites = false; // a byte of its range of its chip was written by an earlier packet
    std::size_t unannounced = 0;     // bytes before its "CHIP" after the end the previous length field gives;
                                     // 16 or more end the walk there
    std::uint32_t length_field = 0;
    bool taken = true;       // its header is whole and passed the checks: the listing has its row
    std::size_t conflict_at = 0;     // with the ending conflict: the first byte of its chip it writes otherwise,
    std::size_t conflict_with = 0;   // and the offset of the last packet that wrote that byte
};

// What -s makes of a file that the walk converts, for a kind that gets
// start-up code (hardware type 0 or 5 with EXROM 0): every packet fills
// whole 8 KiB banks from bank + shift (1 for type 0, 0 for type 5), one at
// $8000 of up to 16 KiB its first 8 KiB in U4 and the rest in U3, one at
// $A000 or $E000 of up to 8 KiB in U3. In the order of the packets: a
// packet of another shape ends it (not_one_bank), then one that passes the
// chip's end (does_not_fit, with the shifted bank), then one that writes
// other bytes where an earlier one wrote (conflict); last the code's place,
// U3 $1F00-$1FFF, must be unwritten (code_place).
enum class start_up_end { none, added, not_one_bank, does_not_fit, conflict, code_place };

struct start_up_result {
    start_up_end end = start_up_end::none;  // none: not a kind that gets code, or the walk does not convert
    placement packet;                       // the one that ends it
    unsigned bank = 0;                      // its bank, shifted
    bool conflict_u4 = false;               // with conflict: the chip, its place and the last writer
    std::size_t conflict_at = 0;
    std::size_t conflict_with = 0;
    bool kernal_starts = false;             // added: the KERNAL runs the cartridge (CBM80, or in 16K
                                            // mode a cold start vector at $A000 into the cartridge)
};

// What the walk over a file gives: how it ends, every packet met, and the
// chip contents, {U4, U3}, each as long as its highest write (as far as the
// walk got when it stopped).
struct chips {
    ending end = ending::converted;
    int status = 0;                  // the program's exit status for that ending
    std::size_t file_size = 0;
    unsigned hardware_type = 0;
    std::string name;                // the header's name field, up to its first NUL
    unsigned exrom = 0;
    unsigned game = 0;
    std::vector<placement> packets;  // every "CHIP" found, in file order; the walk stopped at the last one
                                     // when it ends at a packet
    std::size_t stray_after = 0;     // the 1 to 15 bytes after the last packet that warn
    bytes u4;
    bytes u3;
    std::vector<bool> u4_written;    // per byte of u4 / u3: written by some packet
    std::vector<bool> u3_written;
    start_up_result start_up;
};
chips expected_chips(const bytes& file);

// Whether the KERNAL in 8K or 16K mode runs the cartridge's code, from the
// bank that starts at `at` of both chips: CBM80 at $8004 of ROML, or in 16K
// mode BASIC's cold start vector at ROMH's $A000 pointing into $8000-$BFFF.
// Bytes past either image's end read as $FF, erased flash.
bool kernal_runs(const bytes& roml, const bytes& romh, std::size_t at, bool sixteen_k);

// The file that a join of two chip images writes: an EasyFlash header and,
// for each bank in turn, a packet for each chip's slice that is not blank.
bytes joined(const bytes& u4, const bytes& u3);

}  // namespace crt
