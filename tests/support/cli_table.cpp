#include "cli_table.h"

#include <unistd.h>

#include "test_names.h"

namespace {

bool runs_here(platform where)
{
    return where == platform::both || (where == platform::windows_only) == windows_program();
}

}  // namespace

setup_step writes(const std::string& name, const crt::bytes& contents)
{
    return [=](const fs::path& dir) {
        fs::create_directories((dir / name).parent_path());
        write_file(dir / name, contents);
    };
}

setup_step writes_chips(const std::string& stem, const std::optional<crt::bytes>& u4,
                        const std::optional<crt::bytes>& u3)
{
    return [=](const fs::path& dir) {
        if (u4)
            writes(stem + "_U4.bin", *u4)(dir);
        if (u3)
            writes(stem + "_U3.bin", *u3)(dir);
    };
}

void run_cli_case(const cli_case& c)
{
    if (!runs_here(c.where))
        GTEST_SKIP() << "not a case for this platform";
    run_options options;
    if (c.unreadable) {
        if (windows_program())
            GTEST_SKIP() << "a file no user can read is a case for the native program";
        if (geteuid() == 0)
            options.user = nobody;
    }
    temp_dir dir;
    if (c.setup)
        c.setup(dir.path());
    if (options.user >= 0)
        fs::permissions(dir.path(), fs::perms::all);
    std::string expected = console(c.output);
    if (!c.same_as.empty()) {
        temp_dir reference_dir;
        if (c.setup)
            c.setup(reference_dir.path());
        program_result reference = run_program(reference_dir.path(), c.same_as);
        ASSERT_EQ(reference.status, c.status) << "the run it is compared with";
        expected = reference.output;
    }
    program_result result = run_program(dir.path(), c.arguments, "", options);
    if (result.status == status_no_user)
        GTEST_SKIP() << "cannot run the program as user " << nobody << " (needs root with setuid)";
    EXPECT_EQ(result.output, expected);
    EXPECT_EQ(result.status, c.status);
    expect_files(dir.path(), c.files);
}

void PrintTo(const cli_case& c, std::ostream* out)
{
    *out << c.name;
}

std::string cli_case_name(const testing::TestParamInfo<cli_case>& info)
{
    return test_name(info.param.name) + "_" + std::to_string(info.index);
}
