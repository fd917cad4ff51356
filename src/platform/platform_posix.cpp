#include "platform/platform.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool output_missing = false;

}  // namespace

void prepare_console()
{
    output_missing = fcntl(1, F_GETFD) == -1;
    // A closed standard handle would be handed to the next file opened, and
    // console texts would end up in a chip image. Fill any gap with /dev/null.
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1) {
            int null_fd = open("/dev/null", O_RDWR);
            if (null_fd >= 0 && null_fd != fd) {
                dup2(null_fd, fd);
                close(null_fd);
            }
        }
    }
    // Piped into a program that quits early, the run still finishes its files.
    std::signal(SIGPIPE, SIG_IGN);
}

bool standard_output_missing()
{
    return output_missing;
}

bool user_at_console()
{
    // A pipe or a file holds a script's data, not an answer; a background
    // job that read the terminal would be stopped.
    return isatty(0) && tcgetpgrp(0) == getpgrp() && isatty(1);
}

namespace {

volatile std::sig_atomic_t interrupt_status = 0;

extern "C" void end_with_status(int)
{
    _exit(interrupt_status);
}

}  // namespace

void end_on_interrupt(int status)
{
    interrupt_status = status;
    std::signal(SIGINT, end_with_status);
}

std::vector<std::string> command_line_arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

bool open_file(std::filebuf& file, const std::string& name, std::ios::openmode mode)
{
#ifdef _LIBCPP_VERSION
    // libc++ (the web page's C++ library) leaves a closed filebuf with an
    // 8-byte buffer, and the input is opened a second time: read through
    // that, a conversion takes three times as long.
    file.pubsetbuf(nullptr, 64 * 1024);
#endif
    return file.open(name, mode | std::ios::binary) != nullptr;
}

bool is_regular_file(const std::string& name)
{
    struct stat info;
    return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

file_identity identity_of(const std::string& name)
{
    using of = file_identity::of;
    struct stat info;
    if (stat(name.c_str(), &info) == 0)
        return {of::file, std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), {}};
    bool missing = errno == ENOENT;
    // Not there yet: the folder it would be made in, and its last part.
    std::size_t separator = name.find_last_of('/');
    std::size_t last_part = separator == std::string::npos ? 0 : separator + 1;
    std::string folder = last_part == 0 ? "." : name.substr(0, last_part);
    if (!missing || stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return {};
    return {of::name_in_folder, std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), name.substr(last_part)};
}

bool same_name_text(const std::string& first, const std::string& second)
{
    return first == second;
}

bool name_taken(const std::string& name)
{
    struct stat info;
    return lstat(name.c_str(), &info) == 0;
}

namespace {

bool is_null_device(const struct stat& info)
{
    struct stat null_device;
    return S_ISCHR(info.st_mode) && stat("/dev/null", &null_device) == 0 && S_ISCHR(null_device.st_mode)
        && info.st_rdev == null_device.st_rdev;
}

// The folder that would hold a file of the name, through a link that leads
// nowhere yet to where it leads.
std::string folder_of(const std::string& name)
{
    std::string path = name;
    char target[4096];
    ssize_t length = readlink(name.c_str(), target, sizeof target - 1);
    if (length > 0) {
        target[length] = 0;
        std::size_t slash = name.rfind('/');
        path = target[0] == '/' || slash == std::string::npos ? std::string(target)
                                                              : name.substr(0, slash + 1) + target;
    }
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool may_create(const std::string& name)
{
    struct stat info;
    if (stat(name.c_str(), &info) == 0)
        return S_ISREG(info.st_mode) || is_null_device(info);
    return errno == ENOENT && stat(folder_of(name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::FILE* create_file(const std::string& name)
{
    // Opened without waiting for a FIFO's reader; emptied only once it is
    // known to be a regular file.
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    struct stat info;
    bool fits = fstat(fd, &info) == 0 && (S_ISREG(info.st_mode) ? ftruncate(fd, 0) == 0 : is_null_device(info));
    int flags = fcntl(fd, F_GETFL);
    std::FILE* file = fits && flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(fd, "wb") : nullptr;
    if (!file)
        close(fd);
    return file;
}

std::FILE* create_new_file(const std::string& name, bool& taken)
{
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    taken = fd < 0 && errno == EEXIST;
    if (fd < 0)
        return nullptr;
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        std::remove(name.c_str());
    }
    return file;
}

void remove_file(const std::string& name)
{
    std::remove(name.c_str());
}
