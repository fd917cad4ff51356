// Runs the program under test as a user would: in a directory of its own,
// with the given arguments and standard input, and collects what it prints
// and its exit status. The program (and an emulator such as wine, for the
// Windows build) come from the environment:
//   ROMTWINE_PROGRAM   path of the program
//   ROMTWINE_EMULATOR  optional command that runs it (one word)
//   ROMTWINE_CRLF      "1" when every line feed arrives as CR LF
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

struct program_result {
    int status = -1;      // exit status, or -1 when killed
    std::string output;   // everything written to standard output
};

// How a run's surroundings may differ from a plain one (POSIX runs only).
struct run_options {
    enum class console {
        pipe,         // standard output is read to its end (on a terminal: the terminal)
        closed,       // the program starts with no standard output at all
        reader_gone,  // a pipe whose reader has already quit, as `| head -c 0`
        full_device,  // standard output is /dev/full
        file,         // standard output is the file output_file_name in the run's directory
        own_pipe,     // on a terminal: a pipe of its own, as `romtwine game.crt | less`, read through output_fd
    };
    console standard_output = console::pipe;
    int user = -1;                   // user and group id to run as (the test must be root)
    long long file_size_limit = -1;  // size past which a file write fails, as on a full disk
    // On a terminal: the program runs as a shell's background job, in a
    // process group other than the terminal's foreground one.
    bool in_background = false;
    // When set, /bin/sh runs this script instead, with the program's command
    // line (emulator, program, arguments) as "$@".
    std::string shell_script;
};

// Where console::file sends standard output, in the run's directory.
constexpr char output_file_name[] = "standard_output.txt";

// The user and group id of nobody, whom a test that runs as root runs the
// program as when a file's mode must stop it.
constexpr int nobody = 65534;

// The exit status of a run whose user could not be switched to.
constexpr int status_no_user = 125;
// The exit status of a background run that the terminal stopped.
constexpr int status_stopped = 124;

// Standard input holds exactly `input` and then ends.
program_result run_program(const fs::path& directory, const std::vector<std::string>& arguments,
                           const std::string& input = "", const run_options& options = {});

// A started program whose standard input stays open until closed.
struct running_program {
    int pid = -1;
    int input_fd = -1;    // write end of standard input (or the terminal's master)
    int output_fd = -1;   // read end of standard output (the same master on a terminal)
};
running_program start_program(const fs::path& directory, const std::vector<std::string>& arguments,
                              bool on_terminal, const run_options& options = {});
// Waits up to the timeout; -2 while still running, else the exit status.
int wait_for_exit(running_program& program, int timeout_ms);
void stop_program(running_program& program);
std::string read_available(int fd);

// Expected console text: line feeds become CR LF where the platform does so.
std::string console(const std::string& text);
bool windows_program();

// A fresh empty directory, removed with all it holds when it goes.
class temp_dir {
public:
    explicit temp_dir(const fs::path& parent = fs::temp_directory_path());
    ~temp_dir();
    temp_dir(const temp_dir&) = delete;
    temp_dir& operator=(const temp_dir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string read_file(const fs::path& file);
// Throws when the file cannot be written whole.
void write_file(const fs::path& file, const std::vector<unsigned char>& contents);
