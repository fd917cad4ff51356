// The page's way into the program, in place of main: one instance, made once
// when the page loads, runs the program once for every choice of files.
// The page hands over the arguments as UTF-8 texts, each ended by a zero
// byte, the program's own name first; after the run it reads the report:
// {"status": N, "jobs": [...]}, each job as job_report.h gives it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "entry/job_report.h"
#include "listing/listing.h"
#include "platform/platform.h"
#include "run/run.h"
#include "texts/console.h"

namespace {

class page_report final : public run_observer {
public:
    void job_done(const job& work, const job_result& result, const job_view& view) override
    {
        // A conversion's images are described here, not by the conversion.
        std::optional<cartridge_listing> described;
        if (view.converted)
            described = describe(*view.converted, *view.images);
        const cartridge_listing* listing = described ? &*described : view.listing;
        jobs_ += (jobs_.empty() ? "" : ",") + job_json(work, result, listing);
    }
    std::string text(int status) const { return "{\"status\":" + std::to_string(status) + ",\"jobs\":[" + jobs_ + "]}"; }

private:
    std::string jobs_;
};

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
    page_report report;
    int status = run(arguments, &report).status;
    flush_console();
    last_report = report.text(status);
    return status;
}

// The report of the last run, as JSON in UTF-8, ended by a zero byte.
extern "C" const char* romtwine_report()
{
    return last_report.c_str();
}
