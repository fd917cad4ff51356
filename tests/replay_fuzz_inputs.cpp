// Replays every input kept in the folder given (fuzz/regressions), each
// through the job of the fuzz target that its name starts with
// ("join_fuzzer-blank-chips" goes to the join). Fails when a job finds a
// problem or a name starts with no target's name.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_jobs.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> inputs_in(const fs::path& folder)
{
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename().string().rfind("README", 0) != 0)
            inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// What went wrong with one saved input, empty when nothing did.
std::string replay(const std::string& folder, const fs::path& input)
{
    std::string name = input.filename().string();
    fuzz_job job = job_of_target(name.substr(0, name.find('-')));
    if (!job)
        return "the name starts with no fuzz target's name";
    std::ifstream file(input, std::ios::binary);
    if (!file)
        return "cannot be read";
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return job(folder, data.data(), data.size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: replay_fuzz_inputs FOLDER\n";
        return 2;
    }
    std::string folder = make_job_folder("replay");
    if (folder.empty() || !silence_standard_output()) {
        std::cerr << "no temporary folder or no /dev/null\n";
        return 2;
    }
    std::vector<fs::path> inputs = inputs_in(argv[1]);
    if (inputs.empty())
        std::cerr << "no regressions in " << argv[1] << "\n";
    int failures = 0;
    for (const fs::path& input : inputs) {
        std::string problem = replay(folder, input);
        std::cerr << input.filename().string() << ": " << (problem.empty() ? "fine" : problem) << "\n";
        failures += !problem.empty();
    }
    std::cerr << inputs.size() - failures << " replayed fine, " << failures << " failed\n";
    return failures == 0 ? 0 : 1;
}
