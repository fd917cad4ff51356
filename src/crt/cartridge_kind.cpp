/*
 * Sorts a parsed header into one kind by hardware type first, then by its EXROM and GAME bytes;
 * the kind's wording and the Ocean 16K test build on that result.
 */
#include "crt/cartridge_kind.h"

namespace {

bool active(int line)
{
    // Any nonzero byte counts as inactive, not just 1.
    return line == 0;
}

}  // namespace

cartridge_kind kind_of(const cartridge_header& header)
{
    bool exrom = active(header.exrom), game = active(header.game);
    // Both EasyFlash types are settled by type alone, whatever the lines say.
    if (header.hardware_type == easyflash_type)
        return cartridge_kind::easyflash;
    if (header.hardware_type == easyflash_xbank_type)
        return cartridge_kind::easyflash_xbank;
    if (header.hardware_type == normal_type) {
        if (exrom)
            return game ? cartridge_kind::normal_16k : cartridge_kind::normal_8k;
        // Type 0 with bytes 1 and 1 maps no ROM, so it ends as other.
        return game ? cartridge_kind::ultimax : cartridge_kind::other;
    }
    if (header.hardware_type == ocean_type && exrom)
        return cartridge_kind::ocean;
    return cartridge_kind::other;
}

const char* kind_word(cartridge_kind kind)
{
    switch (kind) {
    case cartridge_kind::normal_8k: return "normal 8K";
    case cartridge_kind::normal_16k: return "normal 16K";
    case cartridge_kind::ultimax: return "Ultimax";
    case cartridge_kind::ocean: return "Ocean";
    case cartridge_kind::easyflash: return "EasyFlash";
    case cartridge_kind::easyflash_xbank: return "EasyFlash Xbank";
    case cartridge_kind::other: break;
    }
    return "other";
}

bool ocean_16k(const cartridge_header& header)
{
    // An Ocean type with EXROM inactive is other, so this is false even when GAME is 0.
    return kind_of(header) == cartridge_kind::ocean && active(header.game);
}
