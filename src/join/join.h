// The join (-j): two chip images read back from U4 and U3 become one
// cartridge file again, in the form EasyFlash cartridge files have: the
// header, then for each bank its U4 half and its U3 half, each as an 8 KiB
// packet, leaving out every half that holds nothing but 0xFF.
#pragma once

#include <string>

#include "core/failure.h"
#include "easyflash/chip_images.h"

// Reads the U4 image, then the U3 image, into the chip images; the rest of
// each stays 0xFF.
failure read_chip_images(chip_images& images, const std::string& u4_name, const std::string& u3_name);

// A join of two blank chips would write a cartridge with no packet.
failure check_not_blank(const chip_images& images);

// Writes the cartridge to a file that must not exist yet; counts its packets.
failure write_cartridge(const chip_images& images, const std::string& name, int& packets_written);
