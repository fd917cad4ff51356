// Tables of cases, each case a GoogleTest case of its own (and so a ctest
// test of its own): a case is a name and a factory, and the factory runs
// inside the case's test, so that listing a table, or running one of its
// cases, builds no other case.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// Where a case runs: some words mean other things on Windows than
// elsewhere, and some faults exist only for the native program.
enum class platform { both, posix_only, windows_only };

template <typename Case>
struct table_case {
    std::string name;
    std::function<Case()> make;
    platform where = platform::both;
};

// The case made by `entry`, then changed.
template <typename Case>
void amend(table_case<Case>& entry, std::function<void(Case&)> change)
{
    entry.make = [make = std::move(entry.make), change = std::move(change)] {
        Case made = make();
        change(made);
        return made;
    };
}

// A GoogleTest name, which allows only letters, digits and '_', made from a
// case's description.
std::string test_name(const std::string& description);

// The suite a case of `where` is registered in: `suite` for both platforms,
// else "posix/<suite>" or "windows/<suite>", so that the list of the cases
// for one program can leave the other platform's out ("-windows/*").
std::string suite_for(platform where, const std::string& suite);

// False where the case is not for the program under test (a program's cases
// run whole, without the list's filter).
bool runs_here(platform where);

namespace table_detail {

template <typename Case>
struct table {
    std::vector<table_case<Case>> cases;
    std::function<void(const Case&)> run;
};

template <typename Case>
class table_test : public testing::Test {
public:
    table_test(std::shared_ptr<const table<Case>> cases, std::size_t index) : table_(std::move(cases)), index_(index) {}

    void TestBody() override
    {
        const table_case<Case>& entry = table_->cases[index_];
        if (!runs_here(entry.where))
            GTEST_SKIP() << "a case for the other platform's program";
        table_->run(entry.make());
    }

private:
    std::shared_ptr<const table<Case>> table_;
    std::size_t index_;
};

}  // namespace table_detail

// Registers every case of the table as <suite>.<test>/<its name>, with its
// place in the table after the name when `numbered` (where names may
// repeat), each made and run by `run` in its own test. Called while the
// program starts: `const bool registered = register_cases(...)`.
template <typename Case>
bool register_cases(const std::string& suite, const std::string& test, std::vector<table_case<Case>> cases,
                    std::function<void(const Case&)> run, bool numbered = false)
{
    const auto shared =
        std::make_shared<const table_detail::table<Case>>(table_detail::table<Case>{std::move(cases), std::move(run)});
    for (std::size_t index = 0; index < shared->cases.size(); ++index) {
        const table_case<Case>& entry = shared->cases[index];
        const std::string name = test + "/" + test_name(entry.name) + (numbered ? "_" + std::to_string(index) : "");
        testing::RegisterTest(suite_for(entry.where, suite).c_str(), name.c_str(), nullptr, nullptr, __FILE__,
                              __LINE__, [shared, index]() -> testing::Test* {
                                  return new table_detail::table_test<Case>(shared, index);
                              });
    }
    return true;
}

// A table of plain cases that cost nothing to make, each with its `name`:
// registered as register_cases does, each case its own factory.
template <typename Case>
bool register_named(const std::string& suite, const std::string& test, const std::vector<Case>& cases,
                    std::function<void(const Case&)> run, bool numbered = false)
{
    std::vector<table_case<Case>> table;
    for (const Case& c : cases)
        table.push_back({c.name, [c] { return c; }});
    return register_cases<Case>(suite, test, std::move(table), std::move(run), numbered);
}
