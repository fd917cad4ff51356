// One libFuzzer target: the job of fuzz_jobs.h that ROMTWINE_FUZZ_TARGET
// names, on every input, in a folder of its own. A problem that the job finds
// aborts, so that libFuzzer reports it and saves the input like a crash.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_jobs.h"

namespace {

fuzz_job job = nullptr;
std::string folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    job = job_of_target(ROMTWINE_FUZZ_TARGET);
    folder = make_job_folder(ROMTWINE_FUZZ_TARGET);
    if (!job || folder.empty() || !silence_standard_output()) {
        std::fprintf(stderr, "%s: no job, no temporary folder or no /dev/null\n", ROMTWINE_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    std::string problem = job(folder, data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "\n%s: %s\n", ROMTWINE_FUZZ_TARGET, problem.c_str());
        std::abort();
    }
    return 0;
}
