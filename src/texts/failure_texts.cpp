/*
 * Holds the text, prompt and status of each failure kind in one table and turns a failure into
 * console output, a sentence or a status. The table is indexed directly by kind, so its order and
 * size are part of the code's correctness and are checked at compile time. report is for the
 * failure that ends a job, report_among for one of several after which work goes on, and
 * failure_sentence for callers that want the words without printing. The latter two cut the text
 * at "Program will exit", so a text must keep that phrase in exactly this form.
 */
#include "texts/failure_texts.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/exit_status.h"
#include "texts/console.h"
#include "texts/filler.h"

namespace {

// One row of the table. `prompt` says whether report prints the prompt after the text, and
// `status` is what the failure ends with unless it carries an earlier status.
struct failure_text {
    failure_kind kind;
    const char* text;  // with the places of print_filled
    bool prompt;
    int status;
};

using k = failure_kind;

// In the order of failure_kind, one entry for each.
constexpr failure_text texts[] = {
    {k::none, "", false, status_success},
    {k::first_opening, "\a\n Input file error: \n%n\n Program will exit\n\n", true, status_input_error},
    {k::second_opening, "\a\n Input file error: %n\n Program will exit\n\n", true, status_input_error},
    {k::signature, "\a\nIndata is missing valid .crt file header: \"C64 CARTRIDGE   \".\n Program will exit.\n\n",
     true, status_no_signature},
    {k::u4_output, "\a\n Output file error: %n\n Program will exit.\n\n", false, status_output_error},
    {k::u3_output, "\a\n Output file error: %n\n Program will exit.\n\n", true, status_output_error},
    {k::no_packet, "\a\nNo valid CHIP header found.\n Program will exit\n\n\nRead bytes: %o", true,
     status_no_packet},
    {k::packet_cut_short, "\a\nCHIP packet at offset %o is cut short by the end of the file.\n Program will exit\n\n",
     true, status_bad_packet},
    {k::packet_too_large,
     "\a\nCHIP packet at offset %o does not fit the 512kB chip: bank %b, %s bytes.\n Program will exit\n\n", true,
     status_bad_packet},
    {k::packet_too_long,
     "\a\nCHIP packet at offset %o is longer than its length field of %s bytes.\n Program will exit\n\n", true,
     status_bad_packet},
    {k::unclaimed_bytes,
     "\a\n%s bytes before the CHIP packet at offset %o belong to no packet: a damaged packet may be among "
     "them.\n Program will exit\n\n",
     true, status_bad_packet},
    {k::packet_conflict,
     "\a\n The CHIP packet at offset %o writes %n $%a, which the packet at offset %m wrote with other bytes.\n"
     " Program will exit\n\n",
     true, status_no_packet},
    {k::chip_input, "\a\n Input file error: %n\n Program will exit\n\n", true, status_input_error},
    {k::chip_too_large, "\a\n Chip image is larger than the 512kB chip: %n\n Program will exit\n\n", true,
     status_bad_packet},
    {k::blank_chips, "\a\nBoth chip images are blank: no CHIP packet to write.\n Program will exit\n\n", true,
     status_no_packet},
    {k::output_exists, "\a\n Output file exists, not overwritten: %n\n Program will exit.\n\n", true,
     status_output_error},
    {k::cartridge_output, "\a\n Output file error: %n\n Program will exit.\n\n", true, status_output_error},
    {k::output_shared, "\a\n Output file is also used by another file of this run: %n\n Program will exit.\n\n",
     true, status_output_error},
    {k::start_up_kind,
     "\a\nStart-up code can be added to a normal 8K or 16K cartridge (hardware type 0) or an Ocean one (type 5), "
     "not to hardware type %t with EXROM line %e, GAME line %g.\n Program will exit\n\n",
     true, status_no_start_up},
    {k::start_up_packet,
     "\a\nCHIP packet at offset %o does not fit one bank of an EasyFlash: load %l, %s bytes.\n Program will exit\n\n",
     true, status_no_start_up},
    {k::start_up_place,
     "\a\nThe cartridge writes U3 bank 0 at $1F00-$1FFF, where the start-up code must go.\n Program will exit\n\n",
     true, status_no_start_up},
    {k::start_up_vector,
     "\a\nThe cartridge's reset vector does not point at its code: an EasyFlash will not start it.\n"
     " Program will exit\n\n",
     true, status_no_start_up},
    {k::switches_apart, "\a\n These switches do not go together: %n\n Program will exit\n\n", true, status_input_error},
    {k::words_after_menu, "\a\n Only -p may follow -m and its name, not: %n\n Program will exit\n\n", true,
     status_input_error},
    {k::console_lost, "", false, status_output_error},
    {k::menu_neither, "\a\n %n is neither a cartridge nor a program (.prg): it cannot go into a menu.\n Program will exit\n\n",
     true, status_refused},
    {k::menu_easyflash,
     "\a\n %n is an EasyFlash cartridge: it fills the chips from bank 0 and needs a cartridge of its own.\n Program "
     "will exit\n\n",
     true, status_refused},
    {k::menu_ocean,
     "\a\n %n is an Ocean cartridge: it starts at bank 0 and needs a cartridge of its own, which -s gives it.\n "
     "Program will exit\n\n",
     true, status_refused},
    {k::menu_cartridge_kind,
     "\a\n %n cannot go into a menu: it takes normal 8K, 16K and Ultimax cartridges (hardware type 0), not hardware "
     "type %t with EXROM line %e, GAME line %g.\n Program will exit\n\n",
     true, status_refused},
    {k::menu_packet,
     "\a\n %n cannot go into a menu: its CHIP packet at offset %o (bank %b, load %l, %s bytes) lies outside what "
     "its kind of cartridge shows in bank 0.\n Program will exit\n\n",
     true, status_refused},
    {k::menu_packet_twice,
     "\a\n %n cannot go into a menu: its CHIP packet at offset %o writes bytes that an earlier packet wrote.\n "
     "Program will exit\n\n",
     true, status_refused},
    {k::menu_no_vector,
     "\a\n %n cannot go into a menu: an Ultimax cartridge starts from its reset vector at $FFFC, and this one has "
     "none.\n Program will exit\n\n",
     true, status_refused},
    {k::menu_blank_vector,
     "\a\n %n cannot go into a menu: an Ultimax cartridge starts from its reset vector at $FFFC, and this one points "
     "to a blank byte.\n Program will exit\n\n",
     true, status_no_start_up},
    {k::menu_vector_outside,
     "\a\n %n cannot go into a menu: an Ultimax cartridge starts from its reset vector at $FFFC, and this one points "
     "outside the cartridge.\n Program will exit\n\n",
     true, status_no_start_up},
    {k::menu_program_empty,
     "\a\n %n cannot go into a menu: a program needs its load address and at least one byte.\n Program will "
     "exit\n\n",
     true, status_refused},
    {k::menu_program_place,
     "\a\n %n cannot go into a menu: it would take %l-%h, and a program must lie within $0801-$CFFF.\n Program "
     "will exit\n\n",
     true, status_refused},
    {k::menu_unfit, "\n %s of %c files cannot go into a menu.\n Program will exit\n\n", true, status_refused},
    {k::menu_too_many, "\a\n A menu holds at most 255 entries, not %s.\n Program will exit\n\n", true,
     status_refused},
    {k::menu_banks, "\a\n The files need %s banks; an EasyFlash has 63 besides the menu's.\n Program will exit\n\n",
     true, status_refused},
};

// A kind added without a row stops the build here, instead of making the lookups below read past
// the end of the table.
static_assert(std::size(texts) == std::size_t(failure_kind::count_), "a failure kind without its text");

// Compares each row's kind with its position: row 0 must be `none`, row 1 `first_opening`, and so
// on. The size check alone would miss two swapped rows, and each of these failures would then
// print the other's text and end with the other's status.
constexpr bool in_kind_order()
{
    for (std::size_t at = 0; at < std::size(texts); ++at)
        if (texts[at].kind != failure_kind(at))
            return false;
    return true;
}
static_assert(in_kind_order(), "the failure texts are not in the order of their kinds");

// Only the kind that is no failure ends with success.
constexpr bool only_none_succeeds()
{
    // Both comparisons must agree. For `none` both are true; for console_lost, with
    // status_output_error, both are false. A row where only one is true fails the check.
    for (const failure_text& entry : texts)
        if ((entry.status == status_success) != (entry.kind == failure_kind::none))
            return false;
    return true;
}
// A failure with status 0 would look like success to whoever started the program. It would also
// vanish from the joined statuses of a menu's refused files, where 0 adds no bit.
static_assert(only_none_succeeds(), "a failure kind that ends with success, or no failure that does not");

}  // namespace

// Prints the text, and the prompt if the row has one, then returns a status without ending the
// process. For menu_unfit the status normally comes from the refusals before it: if those joined
// to 17, the result is 17 and not the row's status_refused.
int report(const failure& what)
{
    // The kind must be a real one, below count_; the checks above make its number the index of its
    // own row.
    const failure_text& entry = texts[std::size_t(what.kind)];
    print_filled(entry.text, what.about);
    if (entry.prompt)
        print(prompt);
    // A failure that sums up others already printed ends with their status.
    return what.about.earlier_status != 0 ? what.about.earlier_status : entry.status;
}

// Reports one failure while the run goes on to the next file, so it leaves out the closing words
// and the prompt. The row's own status is returned for the caller to join with others; an earlier
// status is not looked at.
int report_among(const failure& what)
{
    const failure_text& entry = texts[std::size_t(what.kind)];
    std::string text = filled(entry.text, what.about);
    // The cut is at the blank before "Program", so the line break ahead of it is still printed and
    // the next output starts on a new line. A text without the phrase is printed whole, as find
    // then gives npos.
    print(text.substr(0, text.find(" Program will exit")));
    return entry.status;
}

// Gives the bare message as a string. A chip_input failure for a.bin is filled to "\a\n Input file
// error: a.bin\n Program will exit\n\n" and comes back as "Input file error: a.bin".
std::string failure_sentence(const failure& what)
{
    std::string text = filled(texts[std::size_t(what.kind)].text, what.about);
    // Skips the bell and the line breaks in front, then at most one blank, since some texts indent
    // their first line and others do not.
    std::size_t first = text.find_first_not_of("\a\n");
    if (first != std::string::npos && text[first] == ' ')
        ++first;
    // Here the line break belongs to the search, so the sentence does not end with one; breaks
    // further inside stay. What follows the phrase is dropped too, such as the count of read bytes
    // in no_packet.
    std::size_t end = text.find("\n Program will exit");
    // An empty text, as console_lost has, makes `first` npos. The min brings it down to the size,
    // because substr throws when it starts past the end; the result is then an empty string.
    return text.substr(std::min(first, text.size()), end == std::string::npos ? std::string::npos : end - first);
}

// For a job whose product is its console text. The flush comes before the status is chosen, so
// that text still waiting in the buffer is counted as well.
int status_of_text()
{
    // The row of console_lost has an empty text and no prompt, so report writes no message to an
    // output that has just failed and serves only to supply the status.
    return flush_console() ? status_success : report({failure_kind::console_lost});
}
