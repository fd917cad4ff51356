#include "entry/run_report.h"

#include <optional>

#include "cli/command_line.h"
#include "entry/job_report.h"
#include "entry/word_report.h"
#include "listing/listing.h"
#include "texts/failure_texts.h"
#include "texts/json_text.h"

void run_report::job_done(const job& work, const job_result& result, const job_view& view)
{
    // A conversion's images are described here, not by the conversion.
    std::optional<cartridge_listing> described;
    if (view.converted)
        described = describe(*view.converted, *view.images);
    const cartridge_listing* listing = described ? &*described : view.listing;
    jobs_ += (jobs_.empty() ? "" : ",") + job_json(work, result, listing);
}

std::string run_report::text(const std::vector<std::string>& arguments, int status) const
{
    // The run read its command line so; reading it again gives the same.
    command_line line = parse_command_line(arguments);
    std::string out = "{" + field("status", number(status));
    if (failure refused = refusal_of(line))
        out += "," + field("refusal", quoted(failure_sentence(refused)));
    return out + "," + field("words", words_json(line, arguments)) + "," + field("notes", notes_json(line, arguments))
        + "," + field("jobs", "[" + jobs_ + "]") + "}";
}
