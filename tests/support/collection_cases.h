// The cases of a collection of cartridge images: one for each .crt file of
// the folder that `keep` takes, named by the file, in the order of their
// names; without any, one case named "collection" whose name is empty,
// which reports them missing.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "case_table.h"

inline std::vector<table_case<std::string>> collection_cases(
    const std::filesystem::path& folder, const std::function<bool(const std::filesystem::path&)>& keep = nullptr)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".crt" && (!keep || keep(entry.path())))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<table_case<std::string>> cases;
    for (const std::string& name : names)
        cases.push_back({name, [name] { return name; }});
    if (cases.empty())
        cases.push_back({"collection", [] { return std::string(); }});
    return cases;
}
