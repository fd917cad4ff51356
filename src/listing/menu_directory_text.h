// A menu cartridge's title and directory as the listing prints them.
#pragma once

#include "listing/menu_directory.h"

// Nothing for a cartridge without a menu.
void print_menu_directory(const menu_directory& menu);
