#include "texts/console.h"

#include <iostream>
#include <string>

#include "platform/platform.h"

void print(std::string_view text)
{
    std::cout.write(text.data(), std::streamsize(text.size()));
}

void print_number(std::int64_t number)
{
    print(std::to_string(number));
}

void reset_console()
{
    std::cout.clear();
}

bool flush_console()
{
    std::cout.flush();
    return std::cout && !standard_output_missing();
}

void hold_console(int status)
{
    std::cout.flush();
    // Only a person can answer: input from a pipe or a file is a script's,
    // and a prompt that went into a pipe or a file is seen by nobody.
    if (!user_at_console())
        return;
    end_on_interrupt(status);
    // Whitespace is skipped; the first visible character stays unread.
    std::cin >> std::ws;
}
