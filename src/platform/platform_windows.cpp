#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

UINT code_page_found = 0;  // the console's output code page at the start; 0: no console
volatile LONG interrupt_status = -1;  // while the program holds: the status to end with

std::wstring wide(const std::string& utf8)
{
    int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring text(count, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), count);
    return text;
}

std::string utf8(const wchar_t* text)
{
    int count = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(count > 0 ? count - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), count, nullptr, nullptr);
    return bytes;
}

void restore_code_page()
{
    if (code_page_found != 0)
        SetConsoleOutputCP(code_page_found);
}

// Ctrl+C, Ctrl+Break and closing the window: the console gets its code page
// back; in the hold the program ends with its status, otherwise the default
// handling ends it.
BOOL WINAPI on_console_event(DWORD)
{
    restore_code_page();
    if (interrupt_status >= 0)
        ExitProcess(UINT(interrupt_status));
    return FALSE;
}

}  // namespace

void prepare_console()
{
    code_page_found = GetConsoleOutputCP();
    if (code_page_found == 0)
        return;
    std::atexit(restore_code_page);
    SetConsoleCtrlHandler(on_console_event, TRUE);
    SetConsoleOutputCP(CP_UTF8);
}

bool standard_output_missing()
{
    // Writes to a missing handle fail, and the stream says so.
    return false;
}

bool user_at_console()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0
        && GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

void end_on_interrupt(int status)
{
    // The handler is in place since the start: the hold needs a console.
    interrupt_status = status;
}

std::vector<std::string> command_line_arguments(int, char**)
{
    // The narrow arguments are in the ANSI code page; the wide ones hold
    // every character of a dropped file's path.
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> result;
    for (int i = 0; i < count; ++i)
        result.push_back(utf8(arguments[i]));
    LocalFree(arguments);
    return result;
}

bool open_file(std::filebuf& file, const std::string& name, std::ios::openmode mode)
{
    return file.open(wide(name).c_str(), mode | std::ios::binary) != nullptr;
}

bool is_regular_file(const std::string& name)
{
    DWORD attributes = GetFileAttributesW(wide(name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES
        && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

namespace {

// The volume and index of what the name leads to, a file or a folder; its
// attributes too. False when it cannot be opened, with the system's error.
bool open_identity(const std::string& name, BY_HANDLE_FILE_INFORMATION& info, DWORD& error)
{
    HANDLE file = CreateFileW(wide(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    bool known = GetFileInformationByHandle(file, &info) != 0;
    error = known ? 0 : GetLastError();
    CloseHandle(file);
    return known;
}

}  // namespace

file_identity identity_of(const std::string& name)
{
    using of = file_identity::of;
    BY_HANDLE_FILE_INFORMATION info;
    DWORD error = 0;
    if (open_identity(name, info, error))
        return {of::file, info.dwVolumeSerialNumber, std::uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow, {}};
    // Not there yet: the folder it would be made in ("c:" is the drive's
    // current folder), and its last part.
    std::size_t separator = name.find_last_of(path_separators);
    std::size_t last_part = separator == std::string::npos ? 0 : separator + 1;
    std::string folder = last_part == 0 ? "." : name.substr(0, last_part);
    if (folder.back() == ':')
        folder += '.';
    if (error != ERROR_FILE_NOT_FOUND || !open_identity(folder, info, error)
        || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return {of::name_in_folder, info.dwVolumeSerialNumber,
            std::uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow, name.substr(last_part)};
}

bool same_name_text(const std::string& first, const std::string& second)
{
    std::wstring one = wide(first), other = wide(second);
    for (std::wstring* name : {&one, &other})
        for (wchar_t& c : *name)
            if (c == L'/')
                c = L'\\';
    return CompareStringOrdinal(one.data(), int(one.size()), other.data(), int(other.size()), TRUE) == CSTR_EQUAL;
}

bool name_taken(const std::string& name)
{
    return GetFileAttributesW(wide(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool may_create(const std::string& name)
{
    DWORD attributes = GetFileAttributesW(wide(name).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
    return GetLastError() == ERROR_FILE_NOT_FOUND;
}

std::FILE* create_file(const std::string& name)
{
    // Emptied only once it is known to be a file on a disk; a pipe, the
    // console or another device is no output.
    HANDLE handle = CreateFileW(wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    int fd = GetFileType(handle) == FILE_TYPE_DISK && SetEndOfFile(handle)
        ? _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY)
        : -1;
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (!file)
        _close(fd);
    return file;
}

std::FILE* create_new_file(const std::string& name, bool& taken)
{
    int fd = _wopen(wide(name).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    taken = fd < 0 && errno == EEXIST;
    if (fd < 0)
        return nullptr;
    std::FILE* file = _fdopen(fd, "wb");
    if (!file) {
        _close(fd);
        _wremove(wide(name).c_str());
    }
    return file;
}

void remove_file(const std::string& name)
{
    _wremove(wide(name).c_str());
}
