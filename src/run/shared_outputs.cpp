#include "run/shared_outputs.h"

#include <algorithm>

#include "platform/platform.h"

namespace {

bool among(const std::string& name, const std::vector<std::string>& names)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& other) { return same_file_or_name(name, other); });
}

bool used_elsewhere(const std::string& output, const std::vector<job>& jobs, std::size_t own)
{
    for (std::size_t other = 0; other < jobs.size(); ++other) {
        if (other == own)
            continue;
        if (among(output, inputs_of(jobs[other])) || (other < own && among(output, outputs_of(jobs[other]))))
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> shared_outputs(const std::vector<job>& jobs)
{
    std::vector<std::string> shared(jobs.size());
    for (std::size_t own = 0; own < jobs.size(); ++own)
        for (const std::string& output : outputs_of(jobs[own]))
            if (shared[own].empty() && used_elsewhere(output, jobs, own))
                shared[own] = output;
    return shared;
}
