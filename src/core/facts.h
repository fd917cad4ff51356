// The facts that a failure's or a warning's text names, each in its place
// of the text:
//   %n name   %o offset   %b bank   %s size (or count)   %l load address ($XXXX)
//   %t hardware type   %e EXROM line   %g GAME line   %h last address ($XXXX)
//   %a a place in a chip (five hex digits)   %m the offset of an earlier packet
//   %c a second count
// Any other place, and a '%' at the very end, is printed as it stands.
#pragma once

#include <cstdint>
#include <string>

struct facts {
    std::string name;
    std::int64_t offset = 0;
    std::int64_t bank = 0;
    std::int64_t size = 0;
    int load = 0;
    int high = 0;
    int type = 0;
    int exrom = 0;
    int game = 0;
    std::int64_t at = 0;
    std::int64_t earlier = 0;
    std::int64_t count = 0;
    int earlier_status = 0;  // of failures printed before this one, which it sums up
};
