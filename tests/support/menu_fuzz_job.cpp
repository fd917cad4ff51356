// The menu's fuzz job: the input split into files, -m over them, and the
// images read back as an EasyFS reader reads them. The reading of the
// directory and of the cartridges' packets is the test side's own, written
// apart from the program's.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "chip_sizes.h"
#include "crt_model.h"
#include "fuzz_jobs.h"
#include "run/run.h"

namespace {

namespace fs = std::filesystem;

using bytes = std::vector<std::uint8_t>;
using names = std::vector<std::string>;

constexpr std::size_t stream_bank = 2 * bank_size;  // a bank's ROML, then its ROMH
constexpr std::size_t directory_entry = 24;
constexpr std::size_t most_entries = 255;
constexpr unsigned end_of_directory = 0x1F;
constexpr char signature[] = "C64 CARTRIDGE   ";

struct input_file {
    std::string name;  // in the folder
    std::string shown; // in the menu: upper case
    bytes contents;
};

// The files of the input: its first byte's lowest bit asks for -p, the
// next three bits give the number of files less one. Each file then takes
// a byte for its name (its lowest two bits the ending: .crt, .prg, .PRG or
// .txt; the rest the letter it begins with, after which comes its place),
// each but the last two bytes of its size, low byte first, cut to what is
// left, and its bytes; the last takes the rest.
std::vector<input_file> files_of(const std::uint8_t* data, std::size_t size, bool& padded)
{
    std::vector<input_file> files;
    if (size == 0)
        return files;
    padded = (data[0] & 1) != 0;
    std::size_t count = ((data[0] >> 1) & 7) + 1;
    std::size_t at = 1;
    static const char* const endings[] = {".crt", ".prg", ".PRG", ".txt"};
    for (std::size_t index = 0; index < count && at < size; ++index) {
        std::uint8_t head = data[at++];
        bool last = index + 1 == count;
        std::size_t length = size - at;
        if (!last) {
            std::size_t wanted = at + 1 < size ? std::size_t(data[at] | data[at + 1] << 8) : 0;
            at = std::min(at + 2, size);
            length = std::min(wanted, size - at);
        }
        std::string stem = std::string(1, char('a' + (head >> 2) % 26)) + std::to_string(index);
        // A menu's name leaves out the ending .crt or .prg, in any case.
        std::string shown = stem + ((head & 3) == 3 ? ".txt" : "");
        std::transform(shown.begin(), shown.end(), shown.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
        files.push_back({stem + endings[head & 3], shown, bytes(data + at, data + at + length)});
        at += length;
    }
    return files;
}

bool write_bytes(const std::string& name, const bytes& contents)
{
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file)
        return false;
    bool written = contents.empty() || std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    return std::fclose(file) == 0 && written;
}

bool read_bytes(const std::string& name, bytes& contents)
{
    std::error_code error;
    auto size = fs::file_size(name, error);
    std::FILE* file = error ? nullptr : std::fopen(name.c_str(), "rb");
    if (!file)
        return false;
    contents.resize(std::size_t(size));
    bool read = std::fread(contents.data(), 1, contents.size(), file) == contents.size();
    std::fclose(file);
    return read;
}

bool is_cartridge(const bytes& contents)
{
    return contents.size() >= 16 && std::memcmp(contents.data(), signature, 16) == 0;
}

// A directory entry as an EasyFS reader takes it.
struct directory_row {
    std::string name;
    unsigned type = 0;
    std::size_t bank = 0;
    std::size_t offset = 0;
    std::size_t size = 0;
};

// The entries from U3 bank 0's start until the type $1F, at most 255.
std::vector<directory_row> directory_of(const bytes& u3)
{
    std::vector<directory_row> rows;
    for (std::size_t at = 0; rows.size() < most_entries && at + directory_entry <= u3.size(); at += directory_entry) {
        const std::uint8_t* entry = u3.data() + at;
        directory_row row;
        row.type = entry[16] & 0x1F;
        if (row.type == end_of_directory)
            break;
        row.name.assign(reinterpret_cast<const char*>(entry), 16);
        row.name.erase(std::find(row.name.begin(), row.name.end(), '\0'), row.name.end());
        row.bank = entry[17] | std::size_t(entry[18]) << 8;
        row.offset = entry[19] | std::size_t(entry[20]) << 8;
        row.size = entry[21] | std::size_t(entry[22]) << 8 | std::size_t(entry[23]) << 16;
        rows.push_back(row);
    }
    return rows;
}

// The byte at a place of the banks' stream, and whether the images hold it.
bool stream_byte(const bytes& u4, const bytes& u3, std::size_t at, std::uint8_t& byte)
{
    std::size_t bank = at / stream_bank, in_bank = at % stream_bank;
    const bytes& chip = in_bank < bank_size ? u4 : u3;
    std::size_t in_chip = bank * bank_size + in_bank % bank_size;
    if (in_chip >= chip.size())
        return false;
    byte = chip[in_chip];
    return true;
}

// Empty when the bytes stand in the stream from `at` on.
std::string stands_at(const bytes& u4, const bytes& u3, std::size_t at, const std::uint8_t* expected, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t byte = 0;
        if (!stream_byte(u4, u3, at + i, byte))
            return "ends before stream byte " + std::to_string(at + i);
        if (byte != expected[i])
            return "differs at stream byte " + std::to_string(at + i);
    }
    return "";
}

// Empty when a cartridge's packets stand in its bank as its mode shows
// them: from $8000 on in ROML and then ROMH, from $E000 on in ROMH.
std::string cartridge_stands(const bytes& u4, const bytes& u3, const input_file& file, const directory_row& row)
{
    if (row.type < 0x10 || row.type > 0x13)
        return "a cartridge with the type $" + std::to_string(row.type);
    if (row.size != bank_size && row.size != 2 * bank_size)
        return "a cartridge of " + std::to_string(row.size) + " bytes";
    for (const crt::placement& packet : crt::expected_chips(file.contents).packets) {
        if (!packet.taken)
            return "a packet that the walk does not take";
        std::size_t from = packet.load >= 0xE000 ? packet.load - 0xE000 + bank_size : packet.load - 0x8000;
        if (packet.bank != 0 || packet.load < 0x8000 || from + packet.size > stream_bank)
            return "a packet that a menu takes outside its bank's window";
        std::string wrong = stands_at(u4, u3, row.bank * stream_bank + from, file.contents.data() + packet.offset + 16,
                                      packet.size);
        if (!wrong.empty())
            return "the packet at offset " + std::to_string(packet.offset) + " " + wrong;
    }
    return "";
}

std::string program_stands(const bytes& u4, const bytes& u3, const input_file& file, const directory_row& row)
{
    if (row.type != 0x01)
        return "a program with the type $" + std::to_string(row.type);
    if (row.size != file.contents.size() || row.offset >= stream_bank)
        return "a program of " + std::to_string(file.contents.size()) + " bytes given as offset "
            + std::to_string(row.offset) + ", size " + std::to_string(row.size);
    return stands_at(u4, u3, row.bank * stream_bank + row.offset, file.contents.data(), file.contents.size());
}

// The banks' stream that each entry takes: a cartridge its whole bank.
struct taken {
    std::size_t from;
    std::size_t end;
    std::string name;
};

// Empty when the images hold every file where its directory entry says,
// no two entries share a byte and none lies in the menu's bank 0.
std::string check_menu(const bytes& u4, const bytes& u3, const std::vector<input_file>& files, bool padded)
{
    if (padded && (u4.size() != chip_size || u3.size() != chip_size))
        return "a padded image is not a whole chip";
    if (u4.size() > chip_size || u3.size() > chip_size)
        return "an image is larger than a chip";
    std::vector<directory_row> rows = directory_of(u3);
    if (rows.size() != files.size())
        return "the directory holds " + std::to_string(rows.size()) + " entries for " + std::to_string(files.size())
            + " files";
    std::vector<taken> places;
    for (const input_file& file : files) {
        auto row = std::find_if(rows.begin(), rows.end(), [&](const directory_row& r) { return r.name == file.shown; });
        if (row == rows.end())
            return file.name + " has no directory entry";
        bool cartridge = is_cartridge(file.contents);
        std::string wrong = cartridge ? cartridge_stands(u4, u3, file, *row) : program_stands(u4, u3, file, *row);
        if (!wrong.empty())
            return file.name + ": " + wrong;
        std::size_t from = row->bank * stream_bank + (cartridge ? 0 : row->offset);
        places.push_back({from, from + (cartridge ? stream_bank : row->size), file.name});
    }
    std::sort(places.begin(), places.end(), [](const taken& a, const taken& b) { return a.from < b.from; });
    for (std::size_t at = 0; at < places.size(); ++at) {
        if (places[at].from < stream_bank)
            return places[at].name + " lies in the menu's bank 0";
        if (at > 0 && places[at].from < places[at - 1].end)
            return places[at - 1].name + " and " + places[at].name + " share bytes";
    }
    return "";
}

std::string command_of(const names& arguments)
{
    std::string text = "romtwine";
    for (std::size_t i = 1; i < arguments.size(); ++i)
        text += " " + fs::path(arguments[i]).filename().string();
    return text;
}

// A menu's run fails with the statuses of its files' faults: a header cut
// short, packets that are not what they say, a file that cannot go in.
bool is_menu_failure(int status)
{
    return status != 0 && (status & ~(4 | 8 | 16 | 32)) == 0;
}

}  // namespace

std::string menu_job(const std::string& folder, const std::uint8_t* data, std::size_t size)
{
    bool padded = false;
    std::vector<input_file> files = files_of(data, size, padded);
    if (files.empty())
        return "";
    names arguments = {"romtwine"};
    names inputs;
    std::string problem;
    for (const input_file& file : files) {
        arguments.push_back(folder + "/" + file.name);
        inputs.push_back(file.name);
        if (!write_bytes(arguments.back(), file.contents))
            problem = "cannot write the input " + file.name;
    }
    arguments.push_back("-m");
    arguments.push_back(folder + "/games");
    if (padded)
        arguments.push_back("-p");
    int status = 0;
    if (problem.empty()) {
        status = run(arguments).status;
        if (!std::cout) {
            problem = "standard output is left in a failed state";
            std::cout.clear();
        }
    }
    names expected = inputs;
    if (status == 0) {
        expected.push_back("games_U3.bin");
        expected.push_back("games_U4.bin");
    }
    std::sort(expected.begin(), expected.end());
    if (problem.empty() && status != 0 && !is_menu_failure(status))
        problem = "no status of a menu's run";
    if (problem.empty() && names_in(folder) != expected)
        problem = status == 0 ? "the images are not beside the files" : "a file is made or gone";
    bytes u4, u3;
    if (problem.empty() && status == 0 && (!read_bytes(folder + "/games_U4.bin", u4) || !read_bytes(folder + "/games_U3.bin", u3)))
        problem = "the images cannot be read";
    if (problem.empty() && status == 0)
        problem = check_menu(u4, u3, files, padded);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);
    }
    return problem.empty() ? "" : command_of(arguments) + ": status " + std::to_string(status) + ": " + problem;
}
