#include "run/shared_outputs.h"

#include <algorithm>

#include "platform/platform.h"

namespace {

// A name of a job's file and the file it leads to, looked up once.
struct named_file {
    std::string name;
    file_identity identity;
};

struct job_files {
    std::vector<named_file> inputs;
    std::vector<named_file> outputs;
    bool reads_many = false;  // a menu's job: none of its outputs may be one of its inputs
};

std::vector<named_file> looked_up(const std::vector<std::string>& names)
{
    std::vector<named_file> files;
    for (const std::string& name : names)
        files.push_back({name, identity_of(name)});
    return files;
}

// Two names are one file when they are the same text or lead to the same file.
bool among(const named_file& file, const std::vector<named_file>& files)
{
    return std::any_of(files.begin(), files.end(), [&](const named_file& other) {
        return same_name_text(file.name, other.name) || same_identity(file.identity, other.identity);
    });
}

bool used_elsewhere(const named_file& output, const std::vector<job_files>& jobs, std::size_t own)
{
    for (std::size_t other = 0; other < jobs.size(); ++other) {
        if (other == own) {
            if (jobs[own].reads_many && among(output, jobs[own].inputs))
                return true;
            continue;
        }
        if (among(output, jobs[other].inputs) || (other < own && among(output, jobs[other].outputs)))
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> shared_outputs(const std::vector<job>& jobs)
{
    std::vector<job_files> files;
    for (const job& work : jobs)
        files.push_back({looked_up(inputs_of(work)), looked_up(outputs_of(work)), work.mode == run_mode::menu});
    std::vector<std::string> shared(jobs.size());
    for (std::size_t own = 0; own < jobs.size(); ++own)
        for (const named_file& output : files[own].outputs)
            if (shared[own].empty() && used_elsewhere(output, files, own))
                shared[own] = output.name;
    return shared;
}
