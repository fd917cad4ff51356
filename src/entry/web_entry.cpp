// The page's way into the program, in place of main: one instance, made once
// when the page loads, runs the program once for every choice of files.
// The page hands over the arguments as UTF-8 texts, each ended by a zero
// byte, the program's own name first; after the run it reads the report:
// as run_report.h gives it.

#include <cstddef>
#include <string>
#include <vector>

#include "entry/run_report.h"
#include "platform/platform.h"
#include "run/run.h"
#include "texts/console.h"

namespace {

std::string last_report;

}  // namespace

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
    run_report report;
    int status = run(arguments, &report).status;
    flush_console();
    last_report = report.text(arguments, status);
    return status;
}

// The report of the last run, as JSON in UTF-8, ended by a zero byte.
extern "C" const char* romtwine_report()
{
    return last_report.c_str();
}
