// One run of the program over its command line, callable from anywhere:
// main, the fuzz targets, the page and the tests. It never ends the process
// and never waits for the user.
#pragma once

#include <string>
#include <vector>

struct run_result {
    int status = 0;
    bool hold = false;  // a program started by a person waits before it ends
};

// The program itself comes first in the arguments.
run_result run(const std::vector<std::string>& arguments);
