/*
 * Boots a pair of chip images on the emulated C64 and compares the machine's state at the end of
 * the run with what a user would expect. The public checks set up keys, a time limit and, in
 * starts, a stop condition, call c64::power_on and pass the result to the helpers. A helper
 * returns the first fault it meets as text, or an empty string, so the order of its tests decides
 * which fault is told.
 */
#include "menu_checks.h"

#include "hex_text.h"

#include "c64_rom_calls.h"
#include "c64_screen.h"

namespace menu_check {

namespace {

using c64::cartridge_mode;
using c64::hex;
using c64::machine;
using c64::source;
using menu_image::kind;

// The low byte comes first: $01 at $2B and $08 at $2C give $0801. The second address wraps at 16
// bits.
unsigned word_at(const machine& m, std::uint16_t at)
{
    return unsigned(m.ram(at) | m.ram(std::uint16_t(at + 1)) << 8);
}

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string with_screen(const std::string& fault, const machine& m)
{
    return fault + "\n" + c64::picture(c64::read_screen(m));
}

std::string how_it_ended(const c64::run_result& run)
{
    return std::string(c64::describe(run.end)) + (run.fault.empty() ? "" : ": " + run.fault) + " at " +
           hex(run.cpu.pc) + " after " + std::to_string(c64::ms_of_cycles(run.cycles)) + " ms";
}

std::string text_mode(const machine& m)
{
    const unsigned char control = m.vic_register(0x11);
    if ((control & 0x10) == 0)
        return "the display is off";
    // Bits 5 and 6 of $D011 are bitmap and extended colour mode, bit 4 of $D016 is multicolour;
    // with any of them on, the same screen codes would look different.
    if ((control & 0x60) != 0 || (m.vic_register(0x16) & 0x10) != 0)
        return "not the text mode ($D011 " + hex(control) + ", $D016 " + hex(m.vic_register(0x16)) + ")";
    // Bits 1 to 3 of $D018 choose the character base in steps of 2 KiB: $15 gives 4 * $400 =
    // $1000.
    const std::uint16_t charset = std::uint16_t((m.vic_register(0x18) & 0x0E) * 0x400);
    if (m.vic_at(charset) != source::charset)
        return "the VIC's characters are not the character ROM";
    return "";
}

// The screen shows the title and a window of the names with `selected`
// the one reversed.
std::string menu_screen(const machine& m, const std::string& title, const std::vector<std::string>& names,
                        std::size_t selected)
{
    // Screen codes say little about the visible picture unless the VIC draws them as ROM
    // characters, so this comes before the lines are read.
    if (std::string fault = text_mode(m); !fault.empty())
        return fault;
    const c64::screen_view screen = c64::read_screen(m);
    const unsigned background = m.vic_register(0x21) & 0x0F;
    // The numbers of the lines that are not blank, from the top. The tests below index this list,
    // so blank lines between title and names do not matter.
    std::vector<unsigned> shown;
    for (unsigned line = 0; line < c64::screen_lines; ++line)
        if (!trimmed(screen.lines[line]).empty())
            shown.push_back(line);
    std::size_t first_name = 0;
    if (!trimmed(title).empty()) {
        if (shown.empty() || trimmed(screen.lines[shown[0]]) != trimmed(title))
            return "no title " + title;
        first_name = 1;
    }
    int reversed_line = -1;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const unsigned line = shown[i];
        for (unsigned column = 0; column < c64::screen_columns; ++column) {
            const bool character = screen.lines[line][column] != ' ';
            if (character && screen.colours[line][column] == background)
                return "line " + std::to_string(line) + " has characters in the background's colour";
            if (!screen.reversed[line][column])
                continue;
            // Further reversed cells on the same line pass; one in the title or on a second line
            // does not.
            if (i < first_name || (reversed_line >= 0 && reversed_line != int(i)))
                return "more than the selected name is reversed";
            reversed_line = int(i);
        }
    }
    // The loop above saw only lines with characters, so a bar of reversed spaces elsewhere would
    // have slipped through.
    for (unsigned line = 0; line < c64::screen_lines; ++line)
        if (trimmed(screen.lines[line]).empty())
            for (bool reversed : screen.reversed[line])
                if (reversed)
                    return "a reversed cell on blank line " + std::to_string(line);
    if (reversed_line < 0)
        return "no name is reversed";
    const std::size_t row_of_selected = std::size_t(reversed_line) - first_name;
    // Keeps the unsigned subtraction below from wrapping.
    if (row_of_selected > selected)
        return "the reversed name is not entry " + std::to_string(selected);
    // The entry on the window's first row: with entry 20 selected and reversed on row 15, top is
    // 5.
    const std::size_t top = selected - row_of_selected;
    const std::size_t rows = shown.size() - first_name;
    // Keeps names[top + row] in range in the loop below.
    if (top + rows > names.size())
        return "more lines than names";
    if (rows < std::min<std::size_t>(16, names.size()))
        return std::to_string(rows) + " names shown";
    for (std::size_t row = 0; row < rows; ++row) {
        const unsigned line = shown[first_name + row];
        if (trimmed(screen.lines[line]) != trimmed(names[top + row]))
            return "line " + std::to_string(line) + " is not entry " + std::to_string(top + row) + ", " + names[top + row];
        for (unsigned column = 0; column < c64::screen_columns; ++column)
            if (screen.lines[line][column] != ' ' && !screen.reversed[line][column] && row == row_of_selected)
                return "the selected name is not all reversed";
    }
    return "";
}

// Longer data is cut to size and shorter data filled with $FF, so a comparison covers the whole 8
// KiB window and not just the bytes given.
bytes padded(const bytes& data, std::size_t size)
{
    bytes out(data.begin(), data.begin() + std::ptrdiff_t(std::min(size, data.size())));
    out.resize(size, 0xFF);
    return out;
}

std::string sees(const machine& m, std::uint16_t from, const bytes& expected)
{
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (m.peek(std::uint16_t(from + i)) != expected[i])
            return "at " + hex(unsigned(from + i)) + " the cartridge sees " + hex(m.peek(std::uint16_t(from + i))) +
                   ", not its own " + hex(expected[i]);
    return "";
}

std::string cartridge_started(const c64::run_result& run, const menu_image::entry& expected)
{
    const machine& m = run.state;
    if (run.end != c64::run_end::stopped)
        return "the cartridge did not start: " + how_it_ended(run);
    const cartridge_mode mode = expected.type == kind::cartridge_8k    ? cartridge_mode::eight_k
                                : expected.type == kind::cartridge_16k ? cartridge_mode::sixteen_k
                                                                       : cartridge_mode::ultimax;
    if (m.mode() != mode)
        return "the mode is not the cartridge's";
    if (m.peek(0x0000) != 0)
        return "the CPU port's direction register is " + hex(m.peek(0x0000)) + ", not 0";
    std::string fault;
    if (expected.type != kind::ultimax_romh)
        fault = sees(m, 0x8000, padded(expected.roml, 0x2000));
    if (fault.empty() && expected.type == kind::cartridge_16k)
        fault = sees(m, 0xA000, padded(expected.romh, 0x2000));
    if (fault.empty() && (expected.type == kind::ultimax || expected.type == kind::ultimax_romh))
        fault = sees(m, 0xE000, padded(expected.romh, 0x2000));
    return fault;
}

std::string program_started(const c64::run_result& run, const menu_image::entry& expected)
{
    const machine& m = run.state;
    const unsigned load = unsigned(expected.program[0] | expected.program[1] << 8);
    // One past the last byte, not counting the two bytes of the load address: a file of 5 bytes
    // for $0801 ends at $0804.
    const unsigned end = load + unsigned(expected.program.size()) - 2;
    const bool basic = load == 0x0801;
    // A program at $0801 is taken for BASIC and must reach NEWSTT; another one must hit the stop
    // condition set in starts.
    if (run.end != (basic ? c64::run_end::newstt : c64::run_end::stopped))
        return "the program did not start: " + how_it_ended(run);
    for (unsigned at = load; at < end; ++at)
        if (m.ram(std::uint16_t(at)) != expected.program[at - load + 2])
            return "RAM at " + hex(at) + " is not the program's";
    struct pointer {
        const char* name;
        std::uint16_t at;
        unsigned expected;
    };
    const pointer pointers[] = {{"$2B/$2C", 0x2B, 0x0801}, {"$2D/$2E", 0x2D, end},      {"$AE/$AF", 0xAE, end},
                                {"$0283/$0284", 0x0283, 0xA000}, {"$37/$38", 0x37, 0xA000}};
    for (const pointer& p : pointers)
        if (word_at(m, p.at) != p.expected)
            return std::string(p.name) + " is " + hex(word_at(m, p.at)) + ", not " + hex(p.expected);
    if (m.ram(0xBA) != 8)
        return "$BA is " + std::to_string(m.ram(0xBA)) + ", not 8";
    for (unsigned i = 0; i < 16; ++i)
        if (word_at(m, std::uint16_t(0x0314 + 2 * i)) != c64::kernal_vectors[i])
            return "the KERNAL's vector at " + hex(0x0314 + 2 * i) + " is not RESTOR's";
    for (unsigned i = 0; i < 6; ++i)
        if (word_at(m, std::uint16_t(0x0300 + 2 * i)) != c64::basic_vectors[i])
            return "BASIC's vector at " + hex(0x0300 + 2 * i) + " is not BASIC's own";
    if (m.mode() != cartridge_mode::off)
        return "the cartridge is not off";
    if (m.cpu_port() != 0x37)
        return "the CPU port is " + hex(m.cpu_port()) + ", not $37";
    if ((m.vic_register(0x11) & 0x10) == 0)
        return "the display is off";
    if (run.cpu.p & c64::flag::interrupt)
        return "interrupts are off";
    // NEWSTT takes the 0 at TXTPTR as the end of a line and goes on with the line after it, here
    // the program's first at $0801.
    if (basic && (word_at(m, 0x7A) != 0x0800 || m.ram(0x0800) != 0))
        return "TXTPTR is " + hex(word_at(m, 0x7A)) + ", not $0800 before a 0";
    if (!basic && run.cpu.pc != load)
        return "the program runs at " + hex(run.cpu.pc);
    return "";
}

}  // namespace

// The keys of a chord share one press and one release time. With the defaults, two chords are held
// from 1000 to 1060 ms and from 1300 to 1360 ms, and done_ms is 1360.
key_plan plan(const std::vector<std::vector<c64::key>>& chords, double from_ms, double hold_ms, double gap_ms)
{
    key_plan keys;
    double at = from_ms;
    for (const std::vector<c64::key>& chord : chords) {
        for (c64::key k : chord)
            keys.keys.push_back({k, at, at + hold_ms});
        keys.done_ms = at + hold_ms;
        at = keys.done_ms + gap_ms;
    }
    // Without this done_ms would stay 0, and a time limit built on it would end the run before the
    // menu has to be up.
    if (chords.empty())
        keys.done_ms = from_ms;
    return keys;
}

std::vector<c64::key> down()
{
    return {c64::keys::crsr_down};
}

std::vector<c64::key> up()
{
    return {c64::keys::left_shift, c64::keys::crsr_down};
}

std::string shows_menu(const bytes& u4, const bytes& u3, const std::string& title, const std::vector<std::string>& names)
{
    return selects(u4, u3, title, names, plan({}), 0);
}

std::string selects(const bytes& u4, const bytes& u3, const std::string& title, const std::vector<std::string>& names,
                    const key_plan& keys, std::size_t selected)
{
    c64::run_setup setup;
    setup.keys = keys.keys;
    // The run goes on for 240 ms after the last release, which leaves the menu time to redraw;
    // with no keys it ends at 1240 ms.
    setup.max_ms = keys.done_ms + 240;
    const c64::run_result run = c64::power_on(u4, u3, setup);
    if (run.end != c64::run_end::time_up)
        return with_screen("the menu did not wait for keys: " + how_it_ended(run), run.state);
    const std::string fault = menu_screen(run.state, title, names, selected);
    return fault.empty() ? "" : with_screen(fault, run.state);
}

std::string starts(const bytes& u4, const bytes& u3, std::size_t count, std::size_t index, const menu_image::entry& expected)
{
    c64::run_setup setup;
    // Index 2 gives DOWN, DOWN, RETURN: the last release is at 1660 ms and the limit is 2660 ms.
    // With a single entry the setup keeps its default keys and limit.
    if (count > 1) {
        std::vector<std::vector<c64::key>> chords(index, down());
        chords.push_back({c64::keys::return_key});
        const key_plan keys = plan(chords);
        setup.keys = keys.keys;
        setup.max_ms = keys.done_ms + 1000;
    }
    if (expected.type == kind::program) {
        // Has to come before the load address is read, here and in program_started, since both
        // index the first two bytes.
        if (expected.program.size() < 3)
            return "a program needs its load address and a byte";
        const std::uint16_t load = std::uint16_t(expected.program[0] | expected.program[1] << 8);
        // Captures load by value because the variable is gone when power_on runs. For $0801 the
        // condition is never true, and the run has to end at NEWSTT instead. The source test keeps
        // a ROM at the same address from counting as the program.
        setup.stop = [load](const machine& m, std::uint16_t pc) {
            return load != 0x0801 && pc == load && m.mode() == cartridge_mode::off && m.at(pc) == source::ram;
        };
    } else {
        // The menu itself runs from bank 0, so code in ROML or ROMH counts as the cartridge's only
        // once another bank is switched in.
        setup.stop = [](const machine& m, std::uint16_t pc) {
            return m.bank() != 0 && (m.at(pc) == source::roml || m.at(pc) == source::romh);
        };
    }
    const c64::run_result run = c64::power_on(u4, u3, setup);
    const std::string fault =
        expected.type == kind::program ? program_started(run, expected) : cartridge_started(run, expected);
    return fault.empty() ? "" : with_screen(expected.name + ": " + fault, run.state);
}

std::string run_stop_starts_basic(const bytes& u4, const bytes& u3)
{
    c64::run_setup setup;
    // Held beyond the 1000 ms limit, so the key is down for the whole run.
    setup.keys = {{c64::keys::run_stop, 0, 1500}};
    setup.max_ms = 1000;
    const c64::run_result run = c64::power_on(u4, u3, setup);
    const machine& m = run.state;
    if (run.end != c64::run_end::ready)
        return with_screen("no READY: " + how_it_ended(run), m);
    if (m.mode() != cartridge_mode::off)
        return "the cartridge is not off";
    const unsigned bottom = word_at(m, 0x2B), top = word_at(m, 0x37);
    // $A000 - $0801 is 40960 - 2049 = 38911, the number of free bytes BASIC reports at its start.
    if (bottom != 0x0801 || top != 0xA000)
        return "BASIC has " + hex(bottom) + "-" + hex(top) + ", " + std::to_string(int(top) - int(bottom)) +
               " bytes free, not 38911";
    return "";
}

}  // namespace menu_check
