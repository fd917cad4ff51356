#include "run/run.h"

#include <memory>

#include "cli/command_line.h"
#include "cli/help.h"
#include "core/exit_status.h"
#include "core/failure.h"
#include "run/run_job.h"
#include "run/shared_outputs.h"
#include "texts/console.h"
#include "texts/failure_texts.h"

namespace {

// The 1 MiB of chip images, in static storage for all runs of the process:
// a run over many files, or a fuzzer's many runs, reuse the same memory,
// and nothing is freed when the process ends.
chip_images& images_of_process()
{
    static chip_images images;
    return images;
}

// What a job's observer sees: a listing's model, or the placement of the
// images that a conversion wrote.
job_view view_for_observer(const job& work, const job_result& result, const job_place& place)
{
    job_view view;
    if (work.mode == run_mode::list)
        view.listing = &place.listing;
    if (work.mode == run_mode::convert && result.status == status_success) {
        view.converted = &place.placed;
        view.images = &place.images;
    }
    return view;
}

struct job_end {
    const job* work;
    int status;
};

// After several jobs: how many, and which failed with what.
void print_summary(const std::vector<job_end>& ends)
{
    std::size_t failed = 0;
    for (const job_end& end : ends)
        failed += end.status != status_success;
    print("\nCartridges: ");
    print_number(std::int64_t(ends.size()));
    print(", done: ");
    print_number(std::int64_t(ends.size() - failed));
    print(", failed: ");
    print_number(std::int64_t(failed));
    print("\n");
    for (const job_end& end : ends) {
        if (end.status == status_success)
            continue;
        print(" ");
        print(end.work->cartridge_name);
        print(": status ");
        print_number(end.status);
        print("\n");
    }
}

}  // namespace

run_result run(const std::vector<std::string>& arguments, run_observer* observer)
{
    reset_console();
    command_line line = parse_command_line(arguments);
    switch (line.what) {
    case command::help: print_help(); return {status_of_text(), true};
    case command::version: print_version(); return {status_of_text(), false};
    case command::switches_apart:
    case command::words_after_menu: return {refuse_run(refusal_of(line)), true};
    case command::run: break;
    }
    bool menu = line.jobs.size() == 1 && line.jobs.front().mode == run_mode::menu;
    std::vector<std::string> shared = line.jobs.size() >= 2 || menu ? shared_outputs(line.jobs)
                                                                    : std::vector<std::string>(line.jobs.size());
    auto placed = std::make_unique<placed_cartridge>();
    auto listing = std::make_unique<cartridge_listing>();
    job_place place{images_of_process(), *placed, *listing};
    std::vector<job_end> ends;
    int status = status_success;
    for (std::size_t at = 0; at < line.jobs.size(); ++at) {
        const job& work = line.jobs[at];
        *listing = cartridge_listing{};
        placed->complete = false;
        job_result result = shared[at].empty() ? run_job(work, place) : refuse_job(work, shared[at]);
        if (observer)
            observer->job_done(work, result, view_for_observer(work, result, place));
        ends.push_back({&work, result.status});
        status |= result.status;
    }
    if (ends.size() >= 2)
        print_summary(ends);
    return {status, true};
}
