// Stand-in until the menu's source is assembled: the tables that the
// assembler script will write here.
#include "menu/menu_code.h"

const std::array<unsigned char, menu_program_size> menu_program = {0x00};
const std::array<unsigned char, boot_code_size> boot_code = {};
