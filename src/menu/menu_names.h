// The names that a menu shows: a file's name made into at most 32
// characters that the C64's upper-case character set has, held as the
// C64's own codes (PETSCII).
#pragma once

#include <string>
#include <string_view>

#include "menu/menu_format.h"

// The name ends in `ending` (given in lower case), in any case.
bool ends_in(const std::string& name, std::string_view ending);

// Less its folder and its ending (.crt or .prg, in any case; a name that is
// only an ending keeps it), upper case, '_' as a blank, £, ↑ and ← as the
// C64's $5C, $5E and $5F, every other character outside A-Z, 0-9, the blank
// and !"#$%&'()*+,-./:;<=>?@[] as '?', cut to 32 characters. A character is
// one of UTF-8 (a byte that is not UTF-8 counts as one).
std::string menu_name(const std::string& file_name);

// The menu's title, from the text whose last part names it, made as a name
// less its ending and cut to 16 characters; MENU for none.
std::string menu_title(const std::string& named_by);

// A name as the console shows it: UTF-8, £, ↑ and ← for $5C, $5E and $5F.
std::string name_text(const std::string& name);
