#include "entry/job_report.h"

#include "core/exit_status.h"
#include "entry/menu_json.h"
#include "listing/listing_json.h"
#include "texts/failure_texts.h"
#include "texts/json_text.h"

namespace {

// While out holds just the opening bracket its size is 1, so the first name gets no comma; an
// empty list gives [].
std::string names(const std::vector<std::string>& list)
{
    std::string out = "[";
    for (const std::string& name : list)
        out += (out.size() > 1 ? "," : "") + quoted(name);
    return out + "]";
}

const char* kind_of(run_mode mode)
{
    switch (mode) {
    case run_mode::convert: return "convert";
    case run_mode::list: return "list";
    case run_mode::join: return "join";
    case run_mode::menu: return "menu";
    }
    return "";
}

// A listing shares the conversion's status meanings; only join and menu have their own.
job_kind meaning_kind(run_mode mode)
{
    return mode == run_mode::join ? job_kind::join : mode == run_mode::menu ? job_kind::menu : job_kind::conversion;
}

std::string start_up_json(const start_up_plan& plan)
{
    std::string out = "{" + field("added", truth(plan.adds_code())) + "," + field("line", quoted(start_up_line(plan)));
    // Without added code there is no mode or bank to tell, so both fields are absent rather than
    // empty.
    if (plan.adds_code())
        out += "," + field("mode", quoted(mode_name(plan))) + "," + field("bank", number(plan.shift));
    return out + "}";
}

}  // namespace

std::string job_json(const job& work, const job_result& result, const cartridge_listing* listing)
{
    std::string out = "{" + field("kind", quoted(kind_of(work.mode))) + ","
        + field("cartridge", quoted(work.cartridge_name)) + "," + field("u4", quoted(work.u4_name)) + ","
        + field("u3", quoted(work.u3_name)) + "," + field("inputs", names(inputs_of(work))) + ","
        + field("outputs", names(outputs_of(work))) + "," + field("status", number(result.status)) + ","
        + field("meaning", quoted(meaning_of(result.status, meaning_kind(work.mode))));
    bool done = result.status == status_success;
    out += "," + field("done", truth(done)) + "," + field("made", names(done ? outputs_of(work) : std::vector<std::string>{}));
    std::string refusal = result.why ? failure_sentence(result.why) : "";
    if (!refusal.empty())
        out += "," + field("refusal", quoted(refusal));
    if (!result.refused_files.empty()) {
        std::string files = "[";
        for (const refused_file& each : result.refused_files)
            files += std::string(files.size() > 1 ? "," : "") + "{" + field("file", quoted(each.name)) + ","
                + field("sentence", quoted(failure_sentence(each.why))) + "}";
        out += "," + field("fileRefusals", files + "]");
    }
    if (result.start_up)
        out += "," + field("startUp", start_up_json(*result.start_up));
    if (result.menu)
        out += "," + field("menu", menu_json(*result.menu));
    if (listing)
        out += "," + field(work.mode == run_mode::list ? "listing" : "output", listing_json(*listing));
    return out + "}";
}
