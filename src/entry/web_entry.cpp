// The page's way into the program, in place of main: one instance, made once
// when the page loads, runs the program once for every choice of files.
// The page hands over the arguments as UTF-8 texts, each ended by a zero
// byte, the program's own name first; after the run it reads the report:
// {"status": N, "jobs": [...]}, each job as listing_json.h gives it, and
// "printed": [from, to], the bytes of standard output that the job printed.

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/console.h"
#include "listing/listing_json.h"
#include "platform/platform.h"
#include "run/run.h"

namespace {

// Standard output passed on unchanged, counting the bytes: where each job's
// text ends.
class counted_output final : public std::streambuf {
public:
    explicit counted_output(std::streambuf* to) : to_(to) {}
    std::int64_t count() const { return count_; }
    std::streambuf* underlying() const { return to_; }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        int_type put = to_->sputc(traits_type::to_char_type(c));
        count_ += !traits_type::eq_int_type(put, traits_type::eof());
        return put;
    }
    std::streamsize xsputn(const char* text, std::streamsize size) override
    {
        std::streamsize put = to_->sputn(text, size);
        count_ += put;
        return put;
    }
    int sync() override { return to_->pubsync(); }

private:
    std::streambuf* to_;
    std::int64_t count_ = 0;
};

class page_report final : public run_observer {
public:
    explicit page_report(const counted_output& output) : output_(output) {}

    void job_done(const job& work, int status, const cartridge_listing* listing) override
    {
        std::string json = job_json(work, status, listing);
        std::int64_t to = output_.count();
        json.insert(json.size() - 1, ",\"printed\":[" + std::to_string(from_) + "," + std::to_string(to) + "]");
        from_ = to;
        jobs_ += (jobs_.empty() ? "" : ",") + json;
    }
    std::string text(int status) const { return "{\"status\":" + std::to_string(status) + ",\"jobs\":[" + jobs_ + "]}"; }

private:
    const counted_output& output_;
    std::int64_t from_ = 0;
    std::string jobs_;
};

std::string last_report;

}  // namespace

extern "C" int romtwine_run(const char* texts, int count)
{
    static const bool prepared = (prepare_console(), true);
    (void)prepared;
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.emplace_back(texts);
        texts += arguments.back().size() + 1;
    }
    counted_output output(std::cout.rdbuf());
    std::cout.rdbuf(&output);
    // Standard input is at its end in the page: nobody could answer a hold.
    page_report report(output);
    int status = run(arguments, &report).status;
    console_written();
    std::cout.rdbuf(output.underlying());
    last_report = report.text(status);
    return status;
}

// The report of the last run, as JSON in UTF-8, ended by a zero byte.
extern "C" const char* romtwine_report()
{
    return last_report.c_str();
}
