/*
 * Defines the table that add_start_up copies and completes with its parameters.
 */
#include "easyflash/startup_code.h"
const std::array<unsigned char, startup_code_size> startup_code = {};
