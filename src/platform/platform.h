// What the program needs of the operating system beyond the standard
// streams: the arguments as UTF-8, file names in UTF-8, a console that is
// safe to write to, and the few file questions the streams cannot answer.
// One implementation for POSIX, one for Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// Windows takes "/help" and "/pad" for switches; elsewhere a word longer
// than two characters that starts with '/' is a path. A file name's folder
// part ends at the last of the path separators.
// File names on Windows are the same in any case.
#ifdef _WIN32
constexpr bool long_slash_switches = true;
constexpr char path_separators[] = "/\\:";
constexpr bool case_blind_names = true;
#else
constexpr bool long_slash_switches = false;
constexpr char path_separators[] = "/";
constexpr bool case_blind_names = false;
#endif

// Makes the console ready: standard handles that exist, no death by a
// closed pipe, UTF-8 names shown as such (and the console left as it was
// found when the process ends).
void prepare_console();

// True when the program started without a standard output (which then
// writes to nowhere).
bool standard_output_missing();

// True when a person can see the hold's prompt and answer it: standard
// input and standard output are a terminal or console, and the process is
// in that terminal's foreground.
bool user_at_console();

// From now on the interrupt key (on Windows also Ctrl+Break and closing the
// window) ends the program at once with this status.
void end_on_interrupt(int status);

// The command line, the program itself first, each argument in UTF-8.
std::vector<std::string> command_line_arguments(int argc, char** argv);

// Opens a file named in UTF-8; raw bytes, no translation.
bool open_file(std::filebuf& file, const std::string& name, std::ios::openmode mode);

// True when the name is an existing regular file (or a link to one).
bool is_regular_file(const std::string& name);

// Opens a regular file for reading raw bytes and measures it, leaving it
// open at its end: its size, or -1 when it is no such file or cannot be opened.
inline std::int64_t open_and_measure(std::filebuf& file, const std::string& name)
{
    if (!is_regular_file(name) || !open_file(file, name, std::ios::in))
        return -1;
    std::streamoff end = file.pubseekoff(0, std::ios::end, std::ios::in);
    return end < 0 ? -1 : std::int64_t(end);
}

// True when two names are the same text as file names (on Windows in any
// case, '/' read as '\\').
bool same_name_text(const std::string& first, const std::string& second);

// What makes a file the one it is, whatever the name that leads to it
// through symbolic or hard links: device and inode, on Windows volume and
// file index. A name that leads to no file yet is known by the folder it
// would be made in (that folder's identity) and its last part. Nothing when
// neither the file nor its folder is found.
struct file_identity {
    enum class of { nothing, file, name_in_folder };
    of what = of::nothing;
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::string last_part;  // of a name in a folder
};
file_identity identity_of(const std::string& name);

// True when both lead to one and the same file, or would be made as one:
// the same folder and last parts that are the same text as file names.
inline bool same_identity(const file_identity& one, const file_identity& other)
{
    using of = file_identity::of;
    return one.what != of::nothing && one.what == other.what && one.volume == other.volume
        && one.index == other.index && (one.what == of::file || same_name_text(one.last_part, other.last_part));
}

inline bool same_file(const std::string& first, const std::string& second)
{
    return same_identity(identity_of(first), identity_of(second));
}

// True when anything at all has the name: a file, a folder, a link, even
// one that leads nowhere.
bool name_taken(const std::string& name);

// The name may be given to create_file: it leads to a regular file or the
// null device, or to nothing yet in a folder that exists. Asked of every
// output before any is created, so that none is emptied in vain.
bool may_create(const std::string& name);

// Creates a file for writing raw bytes, empty, replacing a file of that
// name. Null when it cannot be made, and when the name leads to something
// that is no regular file: a FIFO, a socket, a device other than the null
// device (on Windows anything but a disk file), found without waiting: a
// FIFO that no one reads stops nothing.
std::FILE* create_file(const std::string& name);

// Creates a file that must not exist yet, for writing raw bytes, never
// replacing one, even in a race. Null when it cannot be made; `taken` then
// tells whether the name was in use.
std::FILE* create_new_file(const std::string& name, bool& taken);

// Removes a file named in UTF-8; a missing file is no error.
void remove_file(const std::string& name);
