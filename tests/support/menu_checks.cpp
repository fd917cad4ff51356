/*
 * Switches a simulated C64 on with two chip images and a schedule of key presses, runs it until it
 * ends in some way, and compares the machine it leaves with what the menu, a started entry or
 * BASIC should have left there. A check returns the first difference as text, often with a picture
 * of the screen, and an empty string when it finds none. How the run ended is looked at first,
 * because the registers and memory compared afterwards mean something only at that point. Key
 * times come from plan, whose done_ms also sets how long the run may last.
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
using c64::registers;
using c64::source;
using menu_image::kind;

// Low byte first, as the 6502 stores addresses. The second address is cut to 16 bits, so a word at
// $FFFF takes its high byte from $0000.
unsigned word_at(const machine& m, std::uint16_t at)
{
    return unsigned(m.ram(at) | m.ram(std::uint16_t(at + 1)) << 8);
}

// Strips spaces only. Text that is all spaces, or empty, gives an empty string, which is how the
// callers recognise a blank line; once a first non-space is found, a last one exists too.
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

// In $D011, bit 4 turns the display on and bits 5 and 6 select bitmap and extended colour mode;
// bit 4 of $D016 selects multicolour. Bits 1-3 of $D018 choose the character set in steps of 2K:
// $15 gives 4 * $400 = $1000. The last test asks what the VIC itself finds at that address, which
// can differ from what the CPU finds there.
std::string text_mode(const machine& m)
{
    const unsigned char control = m.vic_register(0x11);
    if ((control & 0x10) == 0)
        return "the display is off";
    if ((control & 0x60) != 0 || (m.vic_register(0x16) & 0x10) != 0)
        return "not the text mode ($D011 " + hex(control) + ", $D016 " + hex(m.vic_register(0x16)) + ")";
    const std::uint16_t charset = std::uint16_t((m.vic_register(0x18) & 0x0E) * 0x400);
    if (m.vic_at(charset) != source::charset)
        return "the VIC's characters are not the character ROM";
    return "";
}

constexpr unsigned title_line = 0;
constexpr unsigned first_line = 2;
constexpr std::size_t rows = 20;
constexpr unsigned position_line = 23;
constexpr unsigned keys_line = 24;
constexpr unsigned name_column = 2;
constexpr unsigned kind_column = 35;
const std::string keys_text = "RETURN START  A-Z FIND  STOP BASIC";

std::string cells(const c64::screen_view& screen, unsigned line, unsigned from, unsigned count)
{
    return screen.lines[line].substr(from, count);
}

// The row's cells reversed from column 1 to 38 for the selected entry, and
// none for the others.
std::string reversal(const c64::screen_view& screen, unsigned line, bool selected)
{
    // Columns 0 and 39 must stay unreversed even on the selected row, so the bar has a one-cell
    // margin on both sides.
    for (unsigned column = 0; column < c64::screen_columns; ++column) {
        const bool expected = selected && column >= 1 && column <= 38;
        if (screen.reversed[line][column] != expected)
            return "line " + std::to_string(line) + (selected ? " is not reversed" : " is reversed") + " at column " +
                   std::to_string(column);
    }
    return "";
}

// Counts from 1 and includes both ends: top 20 of 45 entries gives "21-40 OF 45", and top 30 gives
// "31-45 OF 45", cut at the count. A list that fits the 20 rows has no position text.
std::string position_text(std::size_t top, std::size_t count)
{
    if (count <= rows)
        return "";
    return std::to_string(top + 1) + "-" + std::to_string(std::min(top + rows, count)) + " OF " + std::to_string(count);
}

// The screen shows the title, a window of the entries with `selected` the
// one reversed, which window it is and the keys.
std::string menu_screen(const machine& m, const std::string& title, const std::vector<shown_entry>& entries,
                        std::size_t selected)
{
    // The mode comes first: the cells read below are the visible text only in text mode with the
    // ROM's characters.
    if (std::string fault = text_mode(m); !fault.empty())
        return fault;
    const c64::screen_view screen = c64::read_screen(m);
    const unsigned background = m.vic_register(0x21) & 0x0F;
    // Text in the background's colour would read back correctly from screen memory although nobody
    // could see it.
    for (unsigned line = 0; line < c64::screen_lines; ++line)
        for (unsigned column = 0; column < c64::screen_columns; ++column)
            if (screen.lines[line][column] != ' ' && screen.colours[line][column] == background)
                return "line " + std::to_string(line) + " has characters in the background's colour";
    if (trimmed(screen.lines[title_line]) != trimmed(title) || screen.lines[title_line].find(trimmed(title)) != name_column)
        return "no title " + title;
    // Keeps the last reversed row found. A second reversed row is not missed, since the loop over
    // the rows below demands that every row but the selected entry's is unreversed.
    int reversed_row = -1;
    for (std::size_t row = 0; row < rows; ++row)
        for (bool reversed : screen.reversed[first_line + row])
            if (reversed)
                reversed_row = int(row);
    if (reversed_row < 0)
        return "no row is reversed";
    // Guards the subtraction that follows, which is unsigned and would wrap. The window's top is
    // worked out from the screen, not prescribed: entry 25 reversed on row 7 means that the window
    // begins at entry 18, and all rows are then compared from there.
    if (std::size_t(reversed_row) > selected)
        return "the reversed row is not entry " + std::to_string(selected);
    const std::size_t top = selected - std::size_t(reversed_row);
    for (std::size_t row = 0; row < rows; ++row) {
        const unsigned line = first_line + unsigned(row);
        const std::size_t index = top + row;
        if (index >= entries.size()) {
            if (!trimmed(screen.lines[line]).empty() || !reversal(screen, line, false).empty())
                return "line " + std::to_string(line) + " is not blank after the last entry";
            continue;
        }
        const shown_entry& e = entries[index];
        // The min keeps the count of spaces from wrapping for a name over 32 characters. Such a
        // name is not cut, so it can't equal the 32 cells and the row is reported.
        std::string name = e.name + std::string(32 - std::min<std::size_t>(32, e.name.size()), ' ');
        std::string word = menu_image::screen_word(e.type);
        word.resize(3, ' ');
        // The first two comparisons fix the columns of name and word; the third, over the whole
        // line, finds stray characters outside them, such as in column 0 or 34.
        if (cells(screen, line, name_column, 32) != name || cells(screen, line, kind_column, 3) != word ||
            trimmed(screen.lines[line]) != trimmed(name + " " + word))
            return "line " + std::to_string(line) + " is not entry " + std::to_string(index) + ", " + e.name + " " + word;
        if (std::string fault = reversal(screen, line, index == selected); !fault.empty())
            return fault;
    }
    for (unsigned line : {title_line, title_line + 1, first_line + unsigned(rows), position_line, keys_line})
        if (std::string fault = reversal(screen, line, false); !fault.empty())
            return fault;
    if (!trimmed(screen.lines[title_line + 1]).empty() || !trimmed(screen.lines[first_line + rows]).empty())
        return "the lines around the rows are not blank";
    const std::string position = position_text(top, entries.size());
    if (trimmed(screen.lines[position_line]) != position ||
        (!position.empty() && screen.lines[position_line].find(position) != name_column))
        return "line " + std::to_string(position_line) + " does not say " + (position.empty() ? "nothing" : position);
    if (screen.lines[keys_line].find(keys_text) != name_column || trimmed(screen.lines[keys_line]) != keys_text)
        return "line " + std::to_string(keys_line) + " does not name the keys";
    return "";
}

// Cuts data longer than size and fills shorter data with $FF, the value of erased flash, so the
// result has exactly size bytes.
bytes padded(const bytes& data, std::size_t size)
{
    bytes out(data.begin(), data.begin() + std::ptrdiff_t(std::min(size, data.size())));
    out.resize(size, 0xFF);
    return out;
}

// Reads through peek, as the CPU would with the present memory map, so a wrong bank or mode shows
// up here as well as wrong bytes.
std::string sees(const machine& m, std::uint16_t from, const bytes& expected)
{
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (m.peek(std::uint16_t(from + i)) != expected[i])
            return "at " + hex(unsigned(from + i)) + " the cartridge sees " + hex(m.peek(std::uint16_t(from + i))) +
                   ", not its own " + hex(expected[i]);
    return "";
}

// What a cartridge started alone finds: the CPU port's direction register
// and latch 0, the VIC's registers and the CIAs' ports and directions as
// power-on leaves them, and the CPU's registers as the reset leaves them
// (through the KERNAL's reset for 8K and 16K, which sets the stack).
std::string as_power_on_leaves(const c64::run_result& run, bool ultimax)
{
    const machine& m = run.state;
    if (m.peek(0x0000) != 0 || m.cpu_port() != 0)
        return "the CPU port's direction register and latch are " + hex(m.peek(0x0000)) + " and " + hex(m.cpu_port()) +
               ", not 0 and 0";
    for (unsigned number = 0; number <= 0x2E; ++number)
        if (m.vic_register(number) != 0)
            return "the VIC's register " + hex(0xD000 + number) + " is " + hex(m.vic_register(number)) + ", not 0";
    for (unsigned number = 0; number < 4; ++number)
        if (m.cia1_register(number) != 0 || m.cia2_register(number) != 0)
            return "CIA 1's or CIA 2's register " + std::to_string(number) + " is not 0";
    const registers& cpu = run.cpu;
    // The CPU's reset steps the stack pointer down three times from 0, to $FD. In Ultimax mode the
    // KERNAL is not mapped in to change that; its reset code otherwise sets $FF.
    const unsigned stack = ultimax ? 0xFD : 0xFF;
    if (cpu.a != 0 || cpu.x != 0 || cpu.y != 0 || cpu.s != stack || (cpu.p & c64::flag::interrupt) == 0)
        return "the CPU's registers A " + hex(cpu.a) + ", X " + hex(cpu.x) + ", Y " + hex(cpu.y) + ", S " + hex(cpu.s) +
               ", P " + hex(cpu.p) + " are not the reset's";
    return "";
}

std::string cartridge_started(const c64::run_result& run, const menu_image::entry& expected)
{
    const machine& m = run.state;
    if (run.end != c64::run_end::stopped)
        return "the cartridge did not start: " + how_it_ended(run);
    // Any type other than 8K and 16K counts as Ultimax, including ultimax_romh, which has no ROML
    // to compare below. ROMH shows at $A000 in a 16K cartridge but at $E000 in Ultimax mode, hence
    // the separate comparisons.
    const cartridge_mode mode = expected.type == kind::cartridge_8k    ? cartridge_mode::eight_k
                                : expected.type == kind::cartridge_16k ? cartridge_mode::sixteen_k
                                                                       : cartridge_mode::ultimax;
    if (m.mode() != mode)
        return "the mode is not the cartridge's";
    if (std::string fault = as_power_on_leaves(run, mode == cartridge_mode::ultimax); !fault.empty())
        return fault;
    std::string fault;
    if (expected.type != kind::ultimax_romh)
        fault = sees(m, 0x8000, padded(expected.roml, 0x2000));
    if (fault.empty() && expected.type == kind::cartridge_16k)
        fault = sees(m, 0xA000, padded(expected.romh, 0x2000));
    if (fault.empty() && (expected.type == kind::ultimax || expected.type == kind::ultimax_romh))
        fault = sees(m, 0xE000, padded(expected.romh, 0x2000));
    return fault;
}

// The program's first two bytes are its load address, so it needs at least two. A file of 102
// bytes beginning 01 08 loads at $0801 and ends before $0865. A program at $0801 must reach
// BASIC's NEWSTT; any other must have been stopped by the caller's condition at its first
// instruction.
std::string program_started(const c64::run_result& run, const menu_image::entry& expected)
{
    const machine& m = run.state;
    const unsigned load = unsigned(expected.program[0] | expected.program[1] << 8);
    const unsigned end = load + unsigned(expected.program.size()) - 2;
    const bool basic = load == 0x0801;
    if (run.end != (basic ? c64::run_end::newstt : c64::run_end::stopped))
        return "the program did not start: " + how_it_ended(run);
    for (unsigned at = load; at < end; ++at)
        if (m.ram(std::uint16_t(at)) != expected.program[at - load + 2])
            return "RAM at " + hex(at) + " is not the program's";
    // These pointers are in order when BASIC's text starts at $0801, its variables start right
    // after the program, the end address of the load is the same, and memory ends at $A000 for
    // both the KERNAL and BASIC.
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
    // NEWSTT expects TXTPTR on the 0 that ends a line. The 0 at $0800, just before the program,
    // makes it go on to the first line.
    if (basic && (word_at(m, 0x7A) != 0x0800 || m.ram(0x0800) != 0))
        return "TXTPTR is " + hex(word_at(m, 0x7A)) + ", not $0800 before a 0";
    if (!basic && run.cpu.pc != load)
        return "the program runs at " + hex(run.cpu.pc);
    // The break bit exists only in a pushed copy of P and the unused bit always reads as 1, so
    // both are evened out: $030F holding 0 matches a P of $20 or $30.
    if (!basic && (run.cpu.a != m.ram(0x030C) || run.cpu.x != m.ram(0x030D) || run.cpu.y != m.ram(0x030E) ||
                   (run.cpu.p & ~c64::flag::brk) != (m.ram(0x030F) | c64::flag::unused)))
        return "A, X, Y and P are not what SYS loads from $030C-$030F";
    return "";
}

}  // namespace

// Keys of one chord go down and up together, and the next chord waits for the gap. With from_ms
// 1000, hold_ms 60 and gap_ms 40, two chords last from 1000 to 1060 and from 1100 to 1160, and
// done_ms is 1160, without a trailing gap. With no chords, done_ms is from_ms.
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
    if (chords.empty())
        keys.done_ms = from_ms;
    return keys;
}

std::vector<c64::key> down()
{
    return {c64::keys::crsr_down};
}

// The C64 has one key for each cursor axis, and SHIFT reverses its direction, so up and left are
// chords of two keys.
std::vector<c64::key> up()
{
    return {c64::keys::left_shift, c64::keys::crsr_down};
}

std::vector<c64::key> right()
{
    return {c64::keys::crsr_right};
}

std::vector<c64::key> left()
{
    return {c64::keys::left_shift, c64::keys::crsr_right};
}

std::vector<c64::key> home()
{
    return {c64::keys::home};
}

std::vector<shown_entry> shown_entries(const std::vector<menu_image::entry>& in_menu_order)
{
    std::vector<shown_entry> shown;
    for (const menu_image::entry& e : in_menu_order)
        shown.push_back({e.name, e.type});
    return shown;
}

std::string shows_menu(const bytes& u4, const bytes& u3, const std::string& title,
                       const std::vector<shown_entry>& entries, double at_ms)
{
    // Takes off the 240 ms that selects adds after the last key, so the run ends at at_ms itself.
    // With no keys pressed, the first entry must be the selected one.
    key_plan none = plan({}, at_ms - 240);
    return selects(u4, u3, title, entries, none, 0);
}

std::string selects(const bytes& u4, const bytes& u3, const std::string& title,
                    const std::vector<shown_entry>& entries, const key_plan& keys, std::size_t selected)
{
    c64::run_setup setup;
    setup.keys = keys.keys;
    setup.restore_ms = keys.restore_ms;
    // The 240 ms after the last release give the menu time to act on the key and redraw. Running
    // out of time is the wanted end here: any other means that the menu no longer waits.
    setup.max_ms = keys.done_ms + 240;
    const c64::run_result run = c64::power_on(u4, u3, setup);
    if (run.end != c64::run_end::time_up)
        return with_screen("the menu did not wait for keys: " + how_it_ended(run), run.state);
    const std::string fault = menu_screen(run.state, title, entries, selected);
    return fault.empty() ? "" : with_screen(fault, run.state);
}

namespace {

// Entry `index` chosen with CRSR DOWN and RETURN (nothing for one entry).
c64::run_setup choosing(std::size_t count, std::size_t index)
{
    c64::run_setup setup;
    // The count of CRSR DOWN presses is the index itself, so this relies on the menu starting at
    // entry 0: index 2 gives down, down, RETURN. The second added after the last key leaves time
    // for the entry to start.
    if (count > 1) {
        std::vector<std::vector<c64::key>> chords(index, down());
        chords.push_back({c64::keys::return_key});
        const key_plan keys = plan(chords);
        setup.keys = keys.keys;
        setup.max_ms = keys.done_ms + 1000;
    }
    return setup;
}

std::uint16_t load_of(const menu_image::entry& program)
{
    return std::uint16_t(program.program[0] | program.program[1] << 8);
}

}  // namespace

std::string starts(const bytes& u4, const bytes& u3, std::size_t count, std::size_t index, const menu_image::entry& expected)
{
    c64::run_setup setup = choosing(count, index);
    if (expected.type == kind::program) {
        // Must come before load_of and program_started, which read the first two bytes without
        // checking the size.
        if (expected.program.size() < 3)
            return "a program needs its load address and a byte";
        const std::uint16_t load = load_of(expected);
        // The address alone is not enough, since ROM or cartridge code may run at the same address
        // earlier; the cartridge must be off and RAM must be there. For $0801 this never stops the
        // run, which has to end at NEWSTT instead.
        setup.stop = [load](const machine& m, std::uint16_t pc) {
            return load != 0x0801 && pc == load && m.mode() == cartridge_mode::off && m.at(pc) == source::ram;
        };
    } else {
        // Code running from bank 0, where the CPU starts, does not count. The run stops at the
        // first instruction fetched from ROML or ROMH with another bank selected.
        setup.stop = [](const machine& m, std::uint16_t pc) {
            return m.bank() != 0 && (m.at(pc) == source::roml || m.at(pc) == source::romh);
        };
    }
    const c64::run_result run = c64::power_on(u4, u3, setup);
    const std::string fault =
        expected.type == kind::program ? program_started(run, expected) : cartridge_started(run, expected);
    return fault.empty() ? "" : with_screen(expected.name + ": " + fault, run.state);
}

std::string returns_to_ready(const bytes& u4, const bytes& u3, std::size_t count, std::size_t index,
                             const menu_image::entry& expected)
{
    if (expected.type != kind::program || expected.program.size() < 3 || load_of(expected) == 0x0801)
        return "a program not at $0801 returns to READY";
    c64::run_setup setup = choosing(count, index);
    bool ran = false;
    const std::uint16_t load = load_of(expected);
    // Only notes that the program was reached and lets the run go on, so that it can end at READY.
    // The flag is captured by reference and read after the run.
    setup.stop = [&ran, load](const machine& m, std::uint16_t pc) {
        ran = ran || (pc == load && m.at(pc) == source::ram);
        return false;
    };
    c64::run_result run = c64::power_on(u4, u3, setup);
    if (!ran)
        return with_screen("the program did not run: " + how_it_ended(run), run.state);
    if (run.end != c64::run_end::ready)
        return with_screen("its RTS did not end at READY: " + how_it_ended(run), run.state);
    // A different value would mean that something was left on the stack, or taken off it, on the
    // way back.
    if (run.cpu.s != 0xFB)
        return "the stack pointer at READY is " + hex(run.cpu.s) + ", not BASIC's $FB";
    // At READY as it was before the program: the rest of what `starts` checks.
    run.end = c64::run_end::stopped;
    // At READY the CPU is no longer at the program's start, so the end, PC, A, X and Y are set to
    // what program_started expects and those comparisons pass by construction. Memory, pointers,
    // vectors, mode and port are still really compared, and the interrupt test now looks at the
    // flag saved in $030F.
    run.cpu.pc = load;
    run.cpu.a = run.state.ram(0x030C);
    run.cpu.x = run.state.ram(0x030D);
    run.cpu.y = run.state.ram(0x030E);
    run.cpu.p = (unsigned char)(run.state.ram(0x030F) | c64::flag::unused);
    const std::string fault = program_started(run, expected);
    return fault.empty() ? "" : with_screen(expected.name + " at READY: " + fault, run.state);
}

std::string run_stop_starts_basic(const bytes& u4, const bytes& u3, bool at_menu)
{
    c64::run_setup setup;
    // At the menu the key is tapped for 60 ms after a second. Otherwise it is down from power-on
    // and, as the run lasts at most 1000 ms, is not released before the end.
    setup.keys = {at_menu ? c64::key_press{c64::keys::run_stop, 1000, 1060} : c64::key_press{c64::keys::run_stop, 0, 1500}};
    setup.max_ms = at_menu ? 2000 : 1000;
    const c64::run_result run = c64::power_on(u4, u3, setup);
    const machine& m = run.state;
    if (run.end != c64::run_end::ready)
        return with_screen("no READY: " + how_it_ended(run), m);
    if (m.mode() != cartridge_mode::off)
        return "the cartridge is not off";
    // $A000 - $0801 is 40960 - 2049 = 38911, the number in BASIC's power-on message.
    const unsigned bottom = word_at(m, 0x2B), top = word_at(m, 0x37);
    if (bottom != 0x0801 || top != 0xA000)
        return "BASIC has " + hex(bottom) + "-" + hex(top) + ", " + std::to_string(int(top) - int(bottom)) +
               " bytes free, not 38911";
    // $2F and $E7 are the values that the KERNAL's reset stores in $00 and $01, unlike the $37
    // demanded after a program's start.
    if (m.peek(0x0000) != 0x2F || m.cpu_port() != 0xE7)
        return "the CPU port is not as the KERNAL's set-up leaves it";
    return "";
}

}  // namespace menu_check
