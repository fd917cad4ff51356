// What the report says of each word of the command line: which job takes
// it and as what, or why none does; and the notes that the page's result
// line adds, about words and switches that no job uses as their names say.
#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"

// [{"word", "use", "job", "says"}, ...], one per word after the program's
// own name: the job's place in "jobs" (null for none), the use as one word,
// and what the run makes of the word as a phrase.
std::string words_json(const command_line& line, const std::vector<std::string>& arguments);

// ["...", ...]: sentences on names that no job takes as their names say,
// and on switches that a job does not use.
std::string notes_json(const command_line& line, const std::vector<std::string>& arguments);
