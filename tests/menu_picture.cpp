// Prints the screen of a menu cartridge a second after power-on on the
// test-side C64, as text (reversed cells between [ and ]): the picture of
// the menu that the README shows.
//   menu_picture NAME_U4.bin NAME_U3.bin

#include <cstdio>
#include <fstream>
#include <iterator>

#include "c64_power_on.h"
#include "c64_screen.h"

namespace {

bool read(const char* name, c64::bytes& contents)
{
    std::ifstream file(name, std::ios::binary);
    contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return bool(file) || file.eof();
}

}  // namespace

int main(int count, char** arguments)
{
    c64::bytes u4, u3;
    if (count != 3 || !read(arguments[1], u4) || !read(arguments[2], u3)) {
        std::fputs("usage: menu_picture NAME_U4.bin NAME_U3.bin\n", stderr);
        return 1;
    }
    c64::run_setup setup;
    setup.max_ms = 1000;
    c64::run_result run = c64::power_on(u4, u3, setup);
    std::fputs(c64::picture(c64::read_screen(run.state)).c_str(), stdout);
    return 0;
}
