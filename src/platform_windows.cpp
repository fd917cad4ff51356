/*
 * Carries UTF-8 names and arguments across the wide-character Windows API. Arguments come in
 * through utf8(), and each file function passes its name through wide() before the system sees it,
 * so callers handle only UTF-8.
 */
#include "platform.h"

#include <cstdio>
#include <sys/stat.h>
#include <windows.h>

namespace {

std::wstring wide(const std::string& utf8)
{
    // The first call has no buffer and only counts; the second fills. The explicit length leaves
    // the terminator out of the count, unlike in utf8().
    int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring text(count, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), count);
    return text;
}

std::string utf8(const wchar_t* text)
{
    int count = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // A length of -1 makes the count include the terminator: "abc" gives 4, so the string gets 3.
    std::string bytes(count > 0 ? count - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), count, nullptr, nullptr);
    return bytes;
}

}  // namespace

void prepare_console()
{
    SetConsoleOutputCP(CP_UTF8);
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

void remove_file(const std::string& name)
{
    _wremove(wide(name).c_str());
}
