// Standard output taken from the console while a captured_output lives:
// into a text of its own, or into the buffer given.
#pragma once

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

class captured_output {
public:
    explicit captured_output(std::streambuf* target = nullptr)
        : kept_(std::cout.rdbuf(target ? target : text_.rdbuf()))
    {
    }
    ~captured_output() { std::cout.rdbuf(kept_); }
    captured_output(const captured_output&) = delete;
    captured_output& operator=(const captured_output&) = delete;

    std::string text()
    {
        std::cout.flush();
        return text_.str();
    }

private:
    std::ostringstream text_;
    std::streambuf* kept_;
};
