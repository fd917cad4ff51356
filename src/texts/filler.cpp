#include "texts/filler.h"

#include <cstdio>

#include "texts/console.h"

namespace {

void print_fact(char place, const facts& given)
{
    switch (place) {
    case 'n': print(given.name); return;
    case 'o': print_number(given.offset); return;
    case 'b': print_number(given.bank); return;
    case 's': print_number(given.size); return;
    case 't': print_number(given.type); return;
    case 'e': print_number(given.exrom); return;
    case 'g': print_number(given.game); return;
    case 'l': {
        char text[8];
        std::snprintf(text, sizeof text, "$%04X", unsigned(given.load) & 0xFFFF);
        print(text);
        return;
    }
    case 'h': {
        char text[12];
        std::snprintf(text, sizeof text, "$%04X", unsigned(given.high));
        print(text);
        return;
    }
    default: {  // no fact of the program's: as it stands
        const char as_it_stands[] = {'%', place, '\0'};
        print(as_it_stands);
        return;
    }
    }
}

}  // namespace

void print_filled(std::string_view text, const facts& given)
{
    for (std::size_t mark; (mark = text.find('%')) != std::string_view::npos && mark + 1 < text.size();) {
        print(text.substr(0, mark));
        print_fact(text[mark + 1], given);
        text.remove_prefix(mark + 2);
    }
    print(text);
}
