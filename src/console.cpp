#include "console.h"

#include <cstdlib>
#include <iostream>
#include <string>

void print(std::string_view text)
{
    std::cout.write(text.data(), std::streamsize(text.size()));
}

void print_number(std::int64_t number)
{
    print(std::to_string(number));
}

void hold_console()
{
    std::cout.flush();
    // Whitespace is skipped; the first visible character stays unread.
    std::cin >> std::ws;
}

void end_run(int status)
{
    std::cout.flush();
    std::exit(status);
}
