// Replays the fuzz targets' inputs, each through the job of its target, in
// a folder of its own:
//   the corpus of each target, minimised, in CORPUS/<target>/ (the inputs
//   of fuzz/corpus/convert/ go to convert_fuzzer's job, and so on);
//   the inputs that once made a target fail, in the other folders given,
//   named after their target ("join_fuzzer-blank-chips" goes to the join).
// Fails when a job finds a problem, when a name belongs to no target, or
// when a target's corpus is missing or empty: a replay of nothing checks
// nothing.
// Usage: replay_fuzz_inputs CORPUS [REGRESSIONS...]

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

// The files of the folder but its README, in order; none when there is no
// such folder.
std::vector<fs::path> inputs_in(const fs::path& folder)
{
    std::vector<fs::path> inputs;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().filename().string().rfind("README", 0) != 0)
            inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// What went wrong with one input, empty when nothing did.
std::string replay(const std::string& folder, fuzz_job job, const fs::path& input)
{
    if (!job)
        return "the name starts with no fuzz target's name";
    std::ifstream file(input, std::ios::binary);
    if (!file)
        return "cannot be read";
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return job(folder, data.data(), data.size());
}

// Replays the inputs, each through the job that `job_of` gives for it;
// the number that failed.
template <typename job_finder>
int replay_all(const std::string& folder, const fs::path& inputs_folder, job_finder job_of)
{
    std::vector<fs::path> inputs = inputs_in(inputs_folder);
    int failures = 0;
    for (const fs::path& input : inputs) {
        std::string problem = replay(folder, job_of(input.filename().string()), input);
        if (!problem.empty())
            std::cerr << input.string() << ": " << problem << "\n";
        failures += !problem.empty();
    }
    std::cerr << inputs_folder.string() << ": " << inputs.size() - failures << " replayed fine, " << failures
              << " failed\n";
    return failures;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: replay_fuzz_inputs CORPUS [REGRESSIONS...]\n";
        return 2;
    }
    std::string folder = make_job_folder("replay");
    if (folder.empty() || !silence_standard_output()) {
        std::cerr << "no temporary folder or no /dev/null\n";
        return 2;
    }
    int failures = 0;
    for (std::string_view target : fuzz_targets) {
        fs::path corpus = fs::path(argv[1]) / std::string(target.substr(0, target.find('_')));
        if (inputs_in(corpus).empty()) {
            std::cerr << corpus.string() << ": no inputs of " << target << "\n";
            ++failures;
        }
        failures += replay_all(folder, corpus, [&](const std::string&) { return job_of_target(target); });
    }
    for (int i = 2; i < argc; ++i)
        failures += replay_all(folder, argv[i],
                               [](const std::string& name) { return job_of_target(name.substr(0, name.find('-'))); });
    return failures == 0 ? 0 : 1;
}
