// The one place where the program creates and writes files: the chip
// images of a conversion and the cartridge of a join. A file that could not
// be written whole is removed.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

class output_file {
public:
    enum class made { created, taken, failed };

    output_file() = default;
    output_file(const output_file&) = delete;
    output_file& operator=(const output_file&) = delete;
    // A file not finished is closed as it stands and stays.
    ~output_file();

    // Creates the file empty, replacing a file of that name.
    bool create(const std::string& name);

    // Creates a file that must not exist yet, never replacing one, even in
    // a race; `taken` when the name is in use.
    made create_new(const std::string& name);

    // Appends the bytes; false once any write failed.
    bool write(const unsigned char* bytes, std::size_t count);

    // Flushes and closes it: true when every write and the close succeeded;
    // otherwise the file is removed.
    bool finish();

private:
    void start(std::FILE* file, const std::string& name);

    std::string name_;
    std::FILE* file_ = nullptr;
    bool written_ = true;
    // Outlives the file, then serves the next one: a few large writes. Left
    // uncleared: stdio writes whole buffers' worth straight from the
    // caller's bytes, so an image of 512 KiB never touches its pages.
    std::unique_ptr<char[]> buffer_;
};
