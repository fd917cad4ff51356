#include "program_runner.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Every run forks this process. Under the address sanitizer the memory that
// the tests free is held back for a while, and a large process forks
// slowly: keep that hold small.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=8";
}

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<std::string> command(const std::vector<std::string>& arguments, const run_options& options)
{
    std::vector<std::string> words;
    if (!options.shell_script.empty())
        words = {"/bin/sh", "-c", options.shell_script, "sh"};
    if (!environment("ROMTWINE_EMULATOR").empty())
        words.push_back(environment("ROMTWINE_EMULATOR"));
    std::string program = environment("ROMTWINE_PROGRAM");
    if (program.empty())
        throw std::runtime_error("ROMTWINE_PROGRAM is not set");
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

// The run's user and file size limit, set in the child before it execs.
void restrict_child(const run_options& options)
{
    if (options.user >= 0
        && (setgroups(0, nullptr) != 0 || setgid(gid_t(options.user)) != 0 || setuid(uid_t(options.user)) != 0))
        _exit(status_no_user);
    if (options.file_size_limit >= 0) {
        signal(SIGXFSZ, SIG_IGN);  // the write past the limit fails instead of killing
        rlimit limit = {rlim_t(options.file_size_limit), rlim_t(options.file_size_limit)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
}

// Standard output as the options give it; the pipe's write end is already on fd 1.
void set_standard_output(run_options::console console)
{
    if (console == run_options::console::pipe)
        return;
    signal(SIGPIPE, SIG_DFL);  // as a shell starts it: the program must guard itself
    if (console == run_options::console::closed)
        close(1);
    if (console == run_options::console::full_device) {
        int full_fd = open("/dev/full", O_WRONLY);
        dup2(full_fd, 1);
        close(full_fd);
    }
    if (console == run_options::console::file) {
        int file_fd = open(output_file_name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
        dup2(file_fd, 1);
        close(file_fd);
    }
}

[[noreturn]] void exec_in(const fs::path& directory, const std::vector<std::string>& words,
                          const run_options& options)
{
    // Opened before the user switch: another user may not reach its directory.
    int program_fd = options.user >= 0 ? open(words[0].c_str(), O_RDONLY | O_CLOEXEC) : -1;
    restrict_child(options);
    if (chdir(directory.c_str()) != 0)
        _exit(126);
    int null_fd = open("/dev/null", O_WRONLY);
    dup2(null_fd, 2);  // an emulator's own messages are not the program's output
    if (null_fd > 2)
        close(null_fd);
    set_standard_output(options.standard_output);
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    if (program_fd >= 0)
        fexecve(program_fd, argv.data(), environ);
    execvp(argv[0], argv.data());
    _exit(127);
}

int decode_status(int raw)
{
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Called in the terminal's session leader, which keeps the foreground: the
// program runs in a process group of its own, as `program &` in a shell.
// The leader ends as the program does, or with status_stopped when the
// terminal stops the program.
[[noreturn]] void exec_in_background(const fs::path& directory, const std::vector<std::string>& words,
                                     const run_options& options)
{
    pid_t job = fork();
    if (job == 0) {
        setpgid(0, 0);
        exec_in(directory, words, options);
    }
    setpgid(job, job);
    int raw = 0;
    while (waitpid(job, &raw, WUNTRACED) < 0 && errno == EINTR) {
    }
    if (WIFSTOPPED(raw)) {
        kill(job, SIGKILL);
        waitpid(job, nullptr, 0);
        _exit(status_stopped);
    }
    if (WIFSIGNALED(raw)) {
        signal(WTERMSIG(raw), SIG_DFL);
        raise(WTERMSIG(raw));
    }
    _exit(WEXITSTATUS(raw));
}

}  // namespace

running_program start_program(const fs::path& directory, const std::vector<std::string>& arguments,
                              bool on_terminal, const run_options& options)
{
    std::vector<std::string> words = command(arguments, options);
    running_program program;
    if (on_terminal) {
        int master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            throw std::runtime_error("no pseudo-terminal");
        std::string slave_name = ptsname(master);
        int out[2] = {-1, -1};
        bool own_pipe = options.standard_output == run_options::console::own_pipe;
        if (own_pipe && pipe(out) != 0)
            throw std::runtime_error("no pipe");
        program.pid = fork();
        if (program.pid == 0) {
            setsid();
            int slave = open(slave_name.c_str(), O_RDWR);  // becomes the controlling terminal
            dup2(slave, 0);
            dup2(own_pipe ? out[1] : slave, 1);
            close(master);
            if (own_pipe) {
                close(out[0]);
                close(out[1]);
            }
            if (options.in_background)
                exec_in_background(directory, words, options);
            exec_in(directory, words, options);
        }
        program.input_fd = program.output_fd = master;
        if (own_pipe) {
            close(out[1]);
            program.output_fd = out[0];
        }
        return program;
    }
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        throw std::runtime_error("no pipe");
    bool reader_gone = options.standard_output == run_options::console::reader_gone;
    if (reader_gone) {
        close(out[0]);  // before the fork: no process is left to read
        out[0] = -1;
    }
    program.pid = fork();
    if (program.pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[0]); close(in[1]); close(out[1]);
        if (!reader_gone)
            close(out[0]);
        exec_in(directory, words, options);
    }
    close(in[0]);
    close(out[1]);
    signal(SIGPIPE, SIG_IGN);
    program.input_fd = in[1];
    program.output_fd = out[0];
    return program;
}

std::string read_available(int fd)
{
    std::string text;
    char chunk[4096];
    pollfd ready = {fd, POLLIN, 0};
    while (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) {
        ssize_t count = read(fd, chunk, sizeof chunk);
        if (count <= 0)
            break;
        text.append(chunk, std::size_t(count));
    }
    return text;
}

int wait_for_exit(running_program& program, int timeout_ms)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        int raw = 0;
        pid_t done = waitpid(program.pid, &raw, WNOHANG);
        if (done == program.pid) {
            program.pid = -1;
            return decode_status(raw);
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void stop_program(running_program& program)
{
    if (program.pid > 0) {
        kill(program.pid, SIGKILL);
        waitpid(program.pid, nullptr, 0);
        program.pid = -1;
    }
    if (program.input_fd >= 0)
        close(program.input_fd);
    if (program.output_fd >= 0 && program.output_fd != program.input_fd)
        close(program.output_fd);
    program.input_fd = program.output_fd = -1;
}

namespace {

program_result run_once(const fs::path& directory, const std::vector<std::string>& arguments,
                        const std::string& input, const run_options& options)
{
    running_program program = start_program(directory, arguments, false, options);
    if (!input.empty() && write(program.input_fd, input.data(), input.size()) < 0)
        throw std::runtime_error("cannot feed standard input");
    close(program.input_fd);
    program.input_fd = -1;
    program_result result;
    char chunk[65536];
    ssize_t count = 0;
    while (program.output_fd >= 0
           && ((count = read(program.output_fd, chunk, sizeof chunk)) > 0 || (count < 0 && errno == EINTR)))
        if (count > 0)
            result.output.append(chunk, std::size_t(count));
    int raw = 0;
    waitpid(program.pid, &raw, 0);
    program.pid = -1;
    result.status = decode_status(raw);
    stop_program(program);
    return result;
}

}  // namespace

program_result run_program(const fs::path& directory, const std::vector<std::string>& arguments,
                           const std::string& input, const run_options& options)
{
    program_result result = run_once(directory, arguments, input, options);
    // Every way through the program prints something, so a run under an
    // emulator that failed with nothing on its pipe never reached the
    // program: the emulator could not start it, as wine once did on a busy
    // machine (status 1, no output). Such a run is made once more; a fault
    // of the program itself shows again, as it does the same every time.
    bool never_started = result.output.empty() && result.status != 0
        && options.standard_output == run_options::console::pipe && options.shell_script.empty()
        && !environment("ROMTWINE_EMULATOR").empty();
    if (never_started)
        result = run_once(directory, arguments, input, options);
    return result;
}

bool windows_program()
{
    return environment("ROMTWINE_CRLF") == "1";
}

std::string console(const std::string& text)
{
    if (!windows_program())
        return text;
    std::string translated;
    for (char c : text) {
        if (c == '\n')
            translated += '\r';
        translated += c;
    }
    return translated;
}

temp_dir::temp_dir(const fs::path& parent)
{
    std::string pattern = (parent / "romtwine-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

temp_dir::~temp_dir()
{
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::string read_file(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void write_file(const fs::path& file, const std::vector<unsigned char>& contents)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(contents.data()), std::streamsize(contents.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}
