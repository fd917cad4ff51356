// One file's work: convert a cartridge, list it, or join two chip images
// into one; or the work of several: one cartridge with a menu of them all.
#pragma once

#include <string>
#include <vector>

enum class run_mode { convert, list, join, menu };

struct job {
    run_mode mode = run_mode::convert;
    // Read by a conversion or a listing; written by a join.
    std::string cartridge_name = "easy.crt";
    // Written by a conversion; read by a join.
    std::string u4_name;
    std::string u3_name;
    bool pad_output = false;
    bool start_up = false;
    // A listing of the cartridge that a join of u4_name and u3_name would
    // write, cartridge_name.
    bool of_chip_images = false;
    // A menu's entries, in the menu's order, and the text whose last part
    // names the menu (empty: the title is MENU).
    std::vector<std::string> entries;
    std::string title_from;
};

// The cartridge name less its extension, then "_U4.bin" / "_U3.bin".
void derive_chip_names(job& work);

// The stem, then "_U4.bin" / "_U3.bin".
void name_chip_images(job& work, const std::string& stem);

// The files the job reads, and those it writes.
std::vector<std::string> inputs_of(const job& work);
std::vector<std::string> outputs_of(const job& work);
