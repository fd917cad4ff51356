#include "fuzz_jobs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "chip_sizes.h"
#include "run/run.h"

namespace {

namespace fs = std::filesystem;

using bytes = std::vector<std::uint8_t>;
using names = std::vector<std::string>;

// The program as a user starts it; a problem when it leaves standard output
// unusable for the runs after it.
int run_program(const names& arguments, std::string& problem)
{
    int status = run(arguments).status;
    if (!std::cout) {
        problem = "standard output is left in a failed state";
        std::cout.clear();
    }
    return status;
}

std::string command_of(const names& arguments)
{
    std::string text = "romtwine";
    for (std::size_t i = 1; i < arguments.size(); ++i)
        text += " " + fs::path(arguments[i]).filename().string();
    return text;
}

// "romtwine cart.crt -p: status 16: <what>"
std::string failed(const names& arguments, int status, const std::string& what)
{
    return command_of(arguments) + ": status " + std::to_string(status) + ": " + what;
}

bool write_file(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file)
        return false;
    bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// The file's bytes; false when it cannot be read.
bool read_file(const std::string& name, bytes& content)
{
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file)
        return false;
    content.clear();
    std::uint8_t block[65536];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0)
        content.insert(content.end(), block, block + count);
    bool read = !std::ferror(file);
    std::fclose(file);
    return read;
}

// The size of a file, or -1 when there is none.
std::int64_t size_of(const std::string& name)
{
    std::error_code error;
    auto size = fs::file_size(name, error);
    return error ? -1 : std::int64_t(size);
}

std::string joined(const names& list)
{
    std::string text;
    for (const std::string& name : list)
        text += (text.empty() ? "" : ", ") + name;
    return "{" + text + "}";
}

// Empty when the folder holds exactly the names expected (sorted).
std::string check_names(const std::string& folder, const names& expected)
{
    names found = names_in(folder);
    if (found == expected)
        return "";
    return "the folder holds " + joined(found) + " instead of " + joined(expected);
}

void empty_folder(const std::string& folder)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);
    }
}

// What -s does with a cartridge, by its header's hardware type and its
// EXROM and GAME lines (a line active when its byte is 0): adds start-up
// code to a normal 8K/16K or an Ocean cartridge, converts an EasyFlash or
// Ultimax one as without it, refuses any other kind.
enum class start_up { refused, adds_code, own_start };

start_up start_up_of(const std::uint8_t* data, std::size_t size)
{
    if (size < 26)
        return start_up::refused;  // no header, which ends the run first
    unsigned type = unsigned(data[22]) << 8 | data[23];
    bool exrom = data[24] == 0, game = data[25] == 0;
    if (type == 32 || (type == 0 && !exrom && game))
        return start_up::own_start;
    if ((type == 0 || type == 5) && exrom)
        return start_up::adds_code;
    return start_up::refused;
}

// A conversion's switches: -p, -s.
struct switches {
    bool padded = false;
    bool start_up = false;
};

// What a conversion of cart.crt leaves: with status 0 both images, full
// chips when padded and never longer than a chip, and with start-up code
// added U3 holds at least its bank 0, where the code is; with 8 or 16
// both images empty; with 4 neither. With -s, 32 too: neither image for a
// kind that -s refuses (which always ends so once the header is read),
// else both empty.
std::string check_conversion(const std::string& folder, const names& arguments, const switches& given,
                             start_up kind, int status)
{
    std::int64_t u4 = size_of(folder + "/cart_U4.bin");
    std::int64_t u3 = size_of(folder + "/cart_U3.bin");
    std::int64_t chip = std::int64_t(chip_size);
    bool refused = given.start_up && kind == start_up::refused;
    std::string wrong;
    if (refused && status != 4 && status != 32)
        return failed(arguments, status, "a kind of cartridge that -s refuses, not refused");
    switch (status) {
    case 0:
        if (given.padded && (u4 != chip || u3 != chip))
            wrong = "a padded image is not a whole chip";
        else if (u4 > chip || u3 > chip)
            wrong = "an image is larger than a chip";
        else if (given.start_up && kind == start_up::adds_code && u3 < std::int64_t(bank_size))
            wrong = "U3 ends before the end of bank 0, where the start-up code goes";
        break;
    case 32:
        if (!given.start_up)
            return failed(arguments, status, "no status of a conversion without -s");
        [[fallthrough]];
    case 8:
    case 16:
        if (u4 > 0 || u3 > 0)
            wrong = "an image is not empty";
        break;
    case 4:
        break;
    default:
        return failed(arguments, status, "no status of a conversion");
    }
    if (wrong.empty()) {
        names expected = {"cart.crt"};
        if (status != 4 && !refused)
            expected = {"cart.crt", "cart_U3.bin", "cart_U4.bin"};
        wrong = check_names(folder, expected);
    }
    return wrong.empty() ? "" : failed(arguments, status, wrong);
}

// Empty when the file holds the bytes, followed by 0xFF up to a whole chip.
std::string check_chip(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    bytes expected(data, data + size);
    expected.resize(chip_size, 0xFF);
    bytes found;
    if (!read_file(name, found))
        return fs::path(name).filename().string() + " cannot be read";
    if (found == expected)
        return "";
    auto difference = std::mismatch(found.begin(), found.end(), expected.begin(), expected.end());
    return fs::path(name).filename().string() + " differs from the chip image joined at offset "
        + std::to_string(difference.first - found.begin()) + " (size " + std::to_string(found.size()) + ")";
}

// The status a join of these two chip images must end with.
int join_status(const std::uint8_t* data, std::size_t u4_size, std::size_t size)
{
    if (u4_size > chip_size || size - u4_size > chip_size)
        return 16;
    bool blank = std::all_of(data, data + size, [](std::uint8_t b) { return b == 0xFF; });
    return blank ? 8 : 0;
}

}  // namespace

std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

std::string convert_job(const std::string& folder, const std::uint8_t* data, std::size_t size)
{
    switches given;
    given.padded = size > 0 && (data[size - 1] & 1) != 0;
    given.start_up = size > 0 && (data[size - 1] & 2) != 0;
    names arguments = {"romtwine", folder + "/cart.crt"};
    if (given.padded)
        arguments.push_back("-p");
    if (given.start_up)
        arguments.push_back("-s");
    std::string problem;
    if (!write_file(arguments[1], data, size))
        problem = "cannot write the input";
    if (problem.empty()) {
        int status = run_program(arguments, problem);
        if (problem.empty())
            problem = check_conversion(folder, arguments, given, start_up_of(data, size), status);
    }
    empty_folder(folder);
    return problem;
}

std::string list_job(const std::string& folder, const std::uint8_t* data, std::size_t size)
{
    names listing = {"romtwine", folder + "/cart.crt", "-l"};
    names conversion = {"romtwine", folder + "/cart.crt"};
    std::string problem;
    if (!write_file(listing[1], data, size))
        problem = "cannot write the input";
    int listed = problem.empty() ? run_program(listing, problem) : 0;
    if (problem.empty() && listed != 0 && listed != 4 && listed != 8 && listed != 16)
        problem = failed(listing, listed, "no status of a listing");
    if (problem.empty()) {
        problem = check_names(folder, {"cart.crt"});
        if (!problem.empty())
            problem = failed(listing, listed, problem);
    }
    if (problem.empty()) {
        int converted = run_program(conversion, problem);
        if (problem.empty() && converted != listed)
            problem = failed(conversion, converted, "the listing ended with status " + std::to_string(listed));
        if (problem.empty())
            problem = check_conversion(folder, conversion, {}, start_up_of(data, size), converted);
    }
    empty_folder(folder);
    return problem;
}

std::string join_job(const std::string& folder, const std::uint8_t* data, std::size_t size)
{
    std::size_t u4_size = size / 2;
    std::string u4 = folder + "/S_U4.bin";
    std::string u3 = folder + "/S_U3.bin";
    names join = {"romtwine", folder + "/S.crt", "-j"};
    names conversion = {"romtwine", folder + "/S.crt", "-p"};
    std::string problem;
    if (!write_file(u4, data, u4_size) || !write_file(u3, data + u4_size, size - u4_size))
        problem = "cannot write the chip images";
    int joined = problem.empty() ? run_program(join, problem) : 0;
    int expected = join_status(data, u4_size, size);
    if (problem.empty() && joined != expected)
        problem = failed(join, joined, "expected status " + std::to_string(expected));
    if (problem.empty()) {
        names left = {"S_U3.bin", "S_U4.bin"};
        if (joined == 0)
            left = {"S.crt", "S_U3.bin", "S_U4.bin"};
        problem = check_names(folder, left);
        if (!problem.empty())
            problem = failed(join, joined, problem);
    }
    // The joined cartridge gives both chips back, padded to whole chips.
    if (problem.empty() && joined == 0) {
        int converted = run_program(conversion, problem);
        if (problem.empty() && converted != 0)
            problem = failed(conversion, converted, "the joined cartridge does not convert");
        if (problem.empty())
            problem = check_chip(u4, data, u4_size);
        if (problem.empty())
            problem = check_chip(u3, data + u4_size, size - u4_size);
        if (!problem.empty() && converted == 0)
            problem = failed(conversion, converted, problem);
    }
    empty_folder(folder);
    return problem;
}

fuzz_job job_of_target(std::string_view target)
{
    if (target == "convert_fuzzer")
        return convert_job;
    if (target == "list_fuzzer")
        return list_job;
    if (target == "join_fuzzer")
        return join_job;
    if (target == "menu_fuzzer")
        return menu_job;
    return nullptr;
}

bool silence_standard_output()
{
    std::cout.flush();
    std::fflush(stdout);
    int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd < 0)
        return false;
    bool moved = dup2(null_fd, 1) == 1;
    close(null_fd);
    return moved;
}

namespace {

std::string folder_to_remove;

void remove_job_folder()
{
    std::error_code ignored;
    fs::remove_all(folder_to_remove, ignored);
}

}  // namespace

std::string make_job_folder(std::string_view what)
{
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/romtwine-"
        + std::string(what) + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return "";
    // Absolute, so that no run depends on the current folder.
    std::error_code error;
    std::string folder = fs::absolute(pattern, error).string();
    if (error)
        return "";
    if (folder_to_remove.empty())
        std::atexit(remove_job_folder);
    folder_to_remove = folder;
    return folder;
}
