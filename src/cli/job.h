// One file's work: convert it, list it, or join its two chip images into it.
#pragma once

#include <string>

enum class run_mode { convert, list, join };

struct job {
    // For a join, the input name is the cartridge to write and the two chip
    // names are its inputs.
    std::string input_name = "easy.crt";
    run_mode mode = run_mode::convert;
    bool pad_output = false;
    std::string u4_name;
    std::string u3_name;
};

// The input name less its extension, then "_U4.bin" / "_U3.bin".
void derive_output_names(job& work);
