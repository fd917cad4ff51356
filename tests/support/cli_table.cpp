/*
 * Builds the set-up steps of command-line cases and runs each case in a temporary directory,
 * comparing the program's output, exit status and files with what the case expects.
 */
#include "cli_table.h"

#include <unistd.h>


setup_step writes(const std::string& name, const crt::bytes& contents)
{
    // Captures by value, as the step runs long after the arguments are gone.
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
    run_options options;
    if (c.unreadable) {
        if (windows_program())
            GTEST_SKIP() << "a file no user can read is a case for the native program";
        // Root can read a file whatever its permissions, so the program has to run as another
        // user, who then needs the directory opened up below.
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
        // The reference run gets its own directory with the same set-up, so neither run sees files
        // the other left.
        temp_dir reference_dir;
        if (c.setup)
            c.setup(reference_dir.path());
        program_result reference = run_program(reference_dir.path(), c.same_as);
        ASSERT_EQ(reference.status, c.status) << "the run it is compared with";
        expected = reference.output;
    }
    program_result result = run_program(dir.path(), c.arguments, "", options);
    // Checked before the comparisons, since the program never ran.
    if (result.status == status_no_user)
        GTEST_SKIP() << "cannot run the program as user " << nobody << " (needs root with setuid)";
    EXPECT_EQ(result.output, expected);
    EXPECT_EQ(result.status, c.status);
    expect_files(dir.path(), c.files);
}

bool register_cli_table(const std::string& suite, cli_cases cases)
{
    return register_cases<cli_case>("table/" + suite, "prints_exits_and_leaves_files_as_expected", std::move(cases),
                                    run_cli_case, true);
}
