// The page's way into the program, in place of main: one instance, made once
// when the page loads, runs the program once for every choice of files.
// The page hands over the arguments as UTF-8 texts, each ended by a zero
// byte, the program's own name first.

#include <cstddef>
#include <string>
#include <vector>

#include "cli/console.h"
#include "platform/platform.h"
#include "run/run.h"

extern "C" int romtwine_run(const char* texts, int count)
{
    static const bool prepared = (prepare_console(), true);
    (void)prepared;
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.emplace_back(texts);
        texts += arguments.back().size() + 1;
    }
    // Standard input is at its end in the page: nobody could answer a hold.
    int status = run(arguments).status;
    console_written();
    return status;
}
