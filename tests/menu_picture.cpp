// Prints the screen of a menu cartridge on the test-side C64, as text
// (reversed cells between [ and ]): by default a second after power-on,
// the picture of the menu that the README shows. The VICE tests compare it
// with VICE's screen at the same time after the same keys, with the
// colours (each cell's as a hex digit, a line of them per line of text).
//   menu_picture NAME_U4.bin NAME_U3.bin [--colours] [--at MS] [--key FROM_MS:UNTIL_MS:KEY]...
// KEY is one of RETURN, DOWN, LSHIFT, RSHIFT, RUNSTOP, F1.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "c64_power_on.h"
#include "c64_screen.h"

namespace {

bool read(const char* name, c64::bytes& contents)
{
    std::ifstream file(name, std::ios::binary);
    contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return bool(file) || file.eof();
}

const std::map<std::string, c64::key> key_names = {
    {"RETURN", c64::keys::return_key}, {"DOWN", c64::keys::crsr_down},   {"LSHIFT", c64::keys::left_shift},
    {"RSHIFT", c64::keys::right_shift}, {"RUNSTOP", c64::keys::run_stop}, {"F1", c64::keys::f1},
};

// FROM_MS:UNTIL_MS:KEY
bool parse_key(const std::string& text, c64::key_press& press)
{
    const std::size_t first = text.find(':');
    const std::size_t second = text.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos)
        return false;
    const auto key = key_names.find(text.substr(second + 1));
    if (key == key_names.end())
        return false;
    press = {key->second, std::atof(text.substr(0, first).c_str()),
             std::atof(text.substr(first + 1, second - first - 1).c_str())};
    return true;
}

std::string colour_lines(const c64::screen_view& screen)
{
    std::string text;
    for (const std::vector<unsigned char>& line : screen.colours) {
        for (unsigned char colour : line)
            text += "0123456789ABCDEF"[colour & 0x0F];
        text += '\n';
    }
    return text;
}

}  // namespace

int main(int count, char** arguments)
{
    c64::bytes u4, u3;
    c64::run_setup setup;
    setup.max_ms = 1000;
    bool colours = false;
    bool usable = count >= 3 && read(arguments[1], u4) && read(arguments[2], u3);
    for (int at = 3; usable && at < count; ++at) {
        c64::key_press press;
        if (std::strcmp(arguments[at], "--colours") == 0)
            colours = true;
        else if (std::strcmp(arguments[at], "--at") == 0 && at + 1 < count)
            setup.max_ms = std::atof(arguments[++at]);
        else if (std::strcmp(arguments[at], "--key") == 0 && at + 1 < count && parse_key(arguments[at + 1], press)) {
            setup.keys.push_back(press);
            ++at;
        } else
            usable = false;
    }
    if (!usable) {
        std::fputs("usage: menu_picture NAME_U4.bin NAME_U3.bin [--colours] [--at MS] [--key FROM_MS:UNTIL_MS:KEY]...\n",
                   stderr);
        return 1;
    }
    c64::run_result run = c64::power_on(u4, u3, setup);
    const c64::screen_view screen = c64::read_screen(run.state);
    std::fputs(c64::picture(screen).c_str(), stdout);
    if (colours)
        std::fputs(colour_lines(screen).c_str(), stdout);
    return 0;
}
