#include "console.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform.h"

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
    // Only a person can answer: input from a pipe or a file is a script's.
    if (!user_at_console())
        return;
    // Whitespace is skipped; the first visible character stays unread.
    std::cin >> std::ws;
}

void end_run(int status)
{
    std::cout.flush();
    std::exit(status);
}
