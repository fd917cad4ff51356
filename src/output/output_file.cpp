#include "output/output_file.h"

#include <vector>

#include "platform/platform.h"

namespace {

constexpr std::size_t write_buffer_size = 64 * 1024;

// Write buffers of closed files, for the next ones: the jobs of a run reuse
// the same few, and so the read block of the next job gets its own memory
// back instead of a buffer's pages.
std::vector<std::unique_ptr<char[]>>& spare_buffers()
{
    static std::vector<std::unique_ptr<char[]>> spare;
    return spare;
}

}  // namespace

output_file::~output_file()
{
    if (file_)
        std::fclose(file_);
    if (buffer_)
        spare_buffers().push_back(std::move(buffer_));
}

void output_file::start(std::FILE* file, const std::string& name)
{
    name_ = name;
    file_ = file;
    written_ = true;
    if (!buffer_ && !spare_buffers().empty()) {
        buffer_ = std::move(spare_buffers().back());
        spare_buffers().pop_back();
    }
    if (!buffer_)
        buffer_.reset(new char[write_buffer_size]);
    std::setvbuf(file_, buffer_.get(), _IOFBF, write_buffer_size);
}

bool output_file::create(const std::string& name)
{
    std::FILE* file = create_file(name);
    if (!file)
        return false;
    start(file, name);
    return true;
}

output_file::made output_file::create_new(const std::string& name)
{
    bool taken = false;
    std::FILE* file = create_new_file(name, taken);
    if (!file)
        return taken ? made::taken : made::failed;
    start(file, name);
    return made::created;
}

bool output_file::write(const unsigned char* bytes, std::size_t count)
{
    // After a failure nothing more is written.
    written_ = written_ && std::fwrite(bytes, 1, count, file_) == count;
    return written_;
}

bool output_file::finish()
{
    bool written = written_ && std::fflush(file_) == 0;
    bool closed = std::fclose(file_) == 0;
    // Keeps the destructor from closing the file a second time.
    file_ = nullptr;
    if (!written || !closed)
        remove_file(name_);
    return written && closed;
}
