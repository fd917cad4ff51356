#include "run/run.h"

#include "cli/command_line.h"
#include "cli/console.h"
#include "run/exit_status.h"
#include "run/failure.h"
#include "run/run_job.h"

namespace {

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
        print(end.work->input_name);
        print(": status ");
        print_number(end.status);
        print("\n");
    }
}

}  // namespace

run_result run(const std::vector<std::string>& arguments)
{
    reset_console();
    command_line line = parse_command_line(arguments);
    if (line.what == command::help) {
        print_help();
        return {text_status(), true};
    }
    if (line.what == command::version) {
        print_version();
        return {text_status(), false};
    }
    std::vector<job_end> ends;
    int status = status_success;
    for (const job& work : line.jobs) {
        ends.push_back({&work, run_job(work)});
        status |= ends.back().status;
    }
    if (ends.size() >= 2)
        print_summary(ends);
    return {status, true};
}
