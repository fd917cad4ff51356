#include "platform.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void prepare_console()
{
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

std::vector<std::string> command_line_arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

bool open_file(std::filebuf& file, const std::string& name, std::ios::openmode mode)
{
    return file.open(name, mode | std::ios::binary) != nullptr;
}

bool is_regular_file(const std::string& name)
{
    struct stat info;
    return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void remove_file(const std::string& name)
{
    std::remove(name.c_str());
}
