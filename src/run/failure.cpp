/*
 * Turns a failure into console text and an exit status. report() looks up the kind's row in a
 * constant table, prints its text with the facts filled in, adds the prompt where the row asks for
 * it, and returns the row's status. text_status() takes the same path when console output was
 * lost.
 */
#include "run/failure.h"

#include "cli/console.h"
#include "run/exit_status.h"

namespace {

// A failure's text, with the facts in the places marked %n (name),
// %o (offset), %b (bank) and %s (size).
struct failure_text {
    failure_kind kind;
    const char* text;
    bool prompt;
    int status;
};

// Rows are found by kind, so their order is free. The U4 and U3 output rows share their text but
// differ in the prompt.
constexpr failure_text texts[] = {
    {failure_kind::first_opening, "\a\n Input file error: \n%n\n Program will exit\n\n", true, status_input_error},
    {failure_kind::second_opening, "\a\n Input file error: %n\n Program will exit\n\n", true, status_input_error},
    {failure_kind::signature,
     "\a\nIndata is missing valid .crt file header: \"C64 CARTRIDGE   \".\n Program will exit.\n\n", true,
     status_no_signature},
    {failure_kind::u4_output, "\a\n Output file error: %n\n Program will exit.\n\n", false, status_output_error},
    {failure_kind::u3_output, "\a\n Output file error: %n\n Program will exit.\n\n", true, status_output_error},
    {failure_kind::no_packet, "\a\nNo valid CHIP header found.\n Program will exit\n\n\nRead bytes: %o", true,
     status_no_packet},
    {failure_kind::packet_cut_short,
     "\a\nCHIP packet at offset %o is cut short by the end of the file.\n Program will exit\n\n", true,
     status_bad_packet},
    {failure_kind::packet_too_large,
     "\a\nCHIP packet at offset %o does not fit the 512kB chip: bank %b, %s bytes.\n Program will exit\n\n", true,
     status_bad_packet},
    {failure_kind::packet_too_long,
     "\a\nCHIP packet at offset %o is longer than its length field of %s bytes.\n Program will exit\n\n", true,
     status_bad_packet},
    {failure_kind::chip_input, "\a\n Input file error: %n\n Program will exit\n\n", true, status_input_error},
    {failure_kind::chip_too_large, "\a\n Chip image is larger than the 512kB chip: %n\n Program will exit\n\n",
     true, status_bad_packet},
    {failure_kind::blank_chips,
     "\a\nBoth chip images are blank: no CHIP packet to write.\n Program will exit\n\n", true, status_no_packet},
    {failure_kind::output_exists, "\a\n Output file exists, not overwritten: %n\n Program will exit.\n\n", true,
     status_output_error},
    {failure_kind::cartridge_output, "\a\n Output file error: %n\n Program will exit.\n\n", true,
     status_output_error},
    {failure_kind::console_lost, "", false, status_output_error},
};

void print_filled(std::string_view text, const failure& what)
{
    // Each round prints the text before a mark, then the fact, and drops both: "bank %b, %s bytes"
    // has its mark at 5, loses 7 characters and goes on with ", %s bytes". A '%' in a table text
    // must therefore have a letter after it. Facts are not scanned again, so a '%' in a file name
    // prints as it is.
    for (std::size_t mark; (mark = text.find('%')) != std::string_view::npos; text.remove_prefix(mark + 2)) {
        print(text.substr(0, mark));
        switch (text[mark + 1]) {
        case 'n': print(what.name); break;
        case 'o': print_number(what.offset); break;
        case 'b': print_number(what.bank); break;
        case 's': print_number(what.size); break;
        }
    }
    print(text);
}

}  // namespace

int report(const failure& what)
{
    for (const failure_text& entry : texts) {
        if (entry.kind != what.kind)
            continue;
        print_filled(entry.text, what);
        if (entry.prompt)
            print(prompt);
        return entry.status;
    }
    // Reached by the kind none, which has no row: nothing is printed. A new kind needs a row, or
    // it ends here as success.
    return status_success;
}

int text_status()
{
    // Ask only after the text is printed. The row for lost text is empty and has no prompt, so
    // only its status results.
    return console_written() ? status_success : report({failure_kind::console_lost});
}
