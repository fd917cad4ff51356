// What a run makes of each word after the program's own name: which job
// reads it and as what, or why no job does.
#pragma once

#include <cstddef>

// What the run makes of a word after the program's own name.
enum class word_use {
    cartridge,        // converted or listed by its job
    lone_chip_image,  // a chip image's name with no partner: converted as a cartridge
    joined_u4,        // a chip image of a join
    joined_u3,
    join_output,      // one file with -j: the cartridge that the join writes
    menu_entry,
    menu_name,        // the word after -m
    switch_word,
    not_looked_at,    // past the switches of one file
    not_run,          // a name of a run whose switches do not go together
    help,             // the help or version request, and what follows it
};

struct word_role {
    word_use use = word_use::not_looked_at;
    std::size_t job = 0;  // the job that reads or writes it
};
