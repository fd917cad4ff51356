// The program's console texts, as a user sees them, for building the
// expected output of a run. What the texts of a given file are, as the
// test-side model walks it, is in walk_texts.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace texts {

inline const std::string stars(79, '*');
inline const std::string prompt = "\nCTRL+C to quit.";

inline std::string banner()
{
    return "\n" + stars + "\n romtwine: Commodore 64 .crt file to EasyFlash chip images U4 and U3\n"
        + stars + "\n\n";
}

inline std::string help()
{
    return "\nEither drop a file on the icon, name file easy.crt and double-click or\n"
           "use syntax: romtwine inputfile.crt from command line.\n"
           "Outputs are called: inputfile_U4.bin and inputfile_U3.bin.\n"
           "Program will asume a .crt (or other 4 char) suffix that will be stripped.\n"
           "Using -p after filename pads the output files to full 512kB chipsize.\n"
           "Using -l after filename lists the packets and writes nothing.\n"
           "Using -j after filename builds it from inputfile_U4.bin and _U3.bin.\n"
           "Using -s after filename adds start-up code so that an EasyFlash starts it.\n"
           "Using -m after the filenames builds one cartridge with a menu of them all.\n"
           "--pad, --list, --join, --start and --menu are the same as -p, -l, -j, -s and -m.\n"
           "Several .crt files (or _U4.bin and _U3.bin pairs) at once are done in turn.\n\n\n"
        + prompt;
}

inline std::string version(const std::string& number)
{
    return "romtwine " + number + "\n";
}

// The banner and the three name blocks.
inline std::string start(const std::string& input, const std::string& u4, const std::string& u3)
{
    return banner() + "Input filename:  \n" + input + "\n\n" + "U4 output file: \n" + u4 + "\n\n"
        + "U3 output file: \n" + u3 + "\n\n";
}

// The same, for an input name ending in a four-character extension.
inline std::string start(const std::string& input)
{
    std::string stem = input.substr(0, input.size() - 4);
    return start(input, stem + "_U4.bin", stem + "_U3.bin");
}

inline std::string done()
{
    return "\nAll done, CTRL+C to quit.\n\n" + stars + "\n\n";
}

inline std::string too_large_warning(const std::string& input)
{
    return "\a\n File seems to be too large: \n " + input + "\n Will try anyway...\n\n";
}

inline const std::string hardware_warning =
    "\a\n WARNING, EasyFlash cartridge hardware type is not set in .crt.\n";

inline std::string input_error(const std::string& input)
{
    return "\a\n Input file error: \n" + input + "\n Program will exit\n\n" + prompt;
}

inline std::string signature_error()
{
    return "\a\nIndata is missing valid .crt file header: \"C64 CARTRIDGE   \".\n Program will exit.\n\n"
        + prompt;
}

inline std::string output_error(const std::string& name, bool with_prompt)
{
    return "\a\n Output file error: " + name + "\n Program will exit.\n\n" + (with_prompt ? prompt : "");
}

inline std::string no_packet(std::int64_t bytes_read)
{
    return "\a\nNo valid CHIP header found.\n Program will exit\n\n\nRead bytes: "
        + std::to_string(bytes_read) + prompt;
}

inline std::string cut_short(std::int64_t offset)
{
    return "\a\nCHIP packet at offset " + std::to_string(offset)
        + " is cut short by the end of the file.\n Program will exit\n\n" + prompt;
}

inline std::string does_not_fit(std::int64_t offset, int bank, int length)
{
    return "\a\nCHIP packet at offset " + std::to_string(offset) + " does not fit the 512kB chip: bank "
        + std::to_string(bank) + ", " + std::to_string(length) + " bytes.\n Program will exit\n\n" + prompt;
}

inline std::string too_long(std::int64_t offset, std::int64_t length_field)
{
    return "\a\nCHIP packet at offset " + std::to_string(offset) + " is longer than its length field of "
        + std::to_string(length_field) + " bytes.\n Program will exit\n\n" + prompt;
}

// A packet that writes other bytes where an earlier one wrote: the first
// such place in its chip, and the last packet that wrote it.
inline std::string conflict(std::int64_t offset, bool u4, std::size_t at, std::int64_t earlier)
{
    char place[8];
    std::snprintf(place, sizeof place, "%05zX", at);
    return "\a\n The CHIP packet at offset " + std::to_string(offset) + " writes " + (u4 ? "U4" : "U3") + " $" + place
        + ", which the packet at offset " + std::to_string(earlier) + " wrote with other bytes.\n Program will exit\n\n"
        + prompt;
}

// Fewer than 16 bytes before a packet that no length field announces.
inline std::string unannounced(std::int64_t count, std::int64_t offset)
{
    return "\a\n WARNING, " + std::to_string(count) + " bytes before the CHIP packet at offset "
        + std::to_string(offset) + " belong to no packet.\n";
}

// 16 or more such bytes, which end the run.
inline std::string unannounced_failure(std::int64_t count, std::int64_t offset)
{
    return "\a\n" + std::to_string(count) + " bytes before the CHIP packet at offset " + std::to_string(offset)
        + " belong to no packet: a damaged packet may be among them.\n Program will exit\n\n" + prompt;
}

// Fewer than 16 bytes after the last packet that no length field announces.
inline std::string stray_after_last(std::int64_t count)
{
    return "\a\n WARNING, " + std::to_string(count) + " bytes after the last CHIP packet belong to no packet.\n";
}

// A job of several files that does not run: one of its outputs is another
// job's input, or an earlier job's output.
inline std::string output_shared(const std::string& name)
{
    return "\a\n Output file is also used by another file of this run: " + name + "\n Program will exit.\n\n"
        + prompt;
}

// All that a run prints whose switches do not go together: its banner and
// the refusal, which names them as given.
inline std::string switches_apart(const std::string& given)
{
    return banner() + "\a\n These switches do not go together: " + given + "\n Program will exit\n\n" + prompt;
}

// All that a menu's run prints whose words after -m and its name are other
// than -p: its banner and the refusal, which names those words as given.
inline std::string words_after_menu(const std::string& words)
{
    return banner() + "\a\n Only -p may follow -m and its name, not: " + words + "\n Program will exit\n\n"
        + prompt;
}

// ---- The listing ----

// The banner and the one name block of a listing.
inline std::string list_start(const std::string& input)
{
    return banner() + "Input filename:  \n" + input + "\n\n";
}

// The banner and the name blocks of a listing of two chip images, which
// lists the cartridge that their join would write.
inline std::string pair_list_start(const std::string& stem)
{
    return banner() + "U4 input file: \n" + stem + "_U4.bin\n\n" + "U3 input file: \n" + stem + "_U3.bin\n\n";
}

// The cartridge's own header fields; the name as shown.
inline std::string cartridge_info(const std::string& name, unsigned hardware_type, unsigned exrom = 1,
                                  unsigned game = 0)
{
    return "Cartridge name: " + name + "\nHardware type: " + std::to_string(hardware_type)
        + "\nEXROM line: " + std::to_string(exrom) + ", GAME line: " + std::to_string(game) + "\n\n";
}

inline const std::string listing_heading = "    offset bank   load  size chip     at\n";

// The line after the start line for a cartridge that -s would serve.
inline std::string start_up_offered(bool sixteen_k)
{
    return std::string("With -s, romtwine adds start-up code that starts it in ") + (sixteen_k ? "16K" : "8K")
        + " mode.\n";
}

// The line after the start line for a cartridge that -s would refuse:
// the failure's text as a sentence, from its first word to before "Program
// will exit".
inline std::string start_up_refused(const std::string& failure_text)
{
    std::size_t first = failure_text.find_first_not_of("\a\n");
    if (first != std::string::npos && failure_text[first] == ' ')
        ++first;
    std::size_t end = failure_text.find("\n Program will exit");
    return "With -s: " + failure_text.substr(first, end - first) + "\n";
}

inline std::string chip_totals(std::size_t u4_packets, std::size_t u4_bytes, std::size_t u3_packets,
                               std::size_t u3_bytes)
{
    return "\nU4: " + std::to_string(u4_packets) + " packets, " + std::to_string(u4_bytes) + " bytes\nU3: "
        + std::to_string(u3_packets) + " packets, " + std::to_string(u3_bytes) + " bytes\n";
}

// ---- The join ----

// The banner and the three name blocks of a join.
inline std::string join_start(const std::string& u4, const std::string& u3, const std::string& output)
{
    return banner() + "U4 input file: \n" + u4 + "\n\n" + "U3 input file: \n" + u3 + "\n\n"
        + "Output filename: \n" + output + "\n\n";
}

// The same, for an output name ending in a four-character extension.
inline std::string join_start(const std::string& output)
{
    std::string stem = output.substr(0, output.size() - 4);
    return join_start(stem + "_U4.bin", stem + "_U3.bin", output);
}

inline std::string join_input_error(const std::string& name)
{
    return "\a\n Input file error: " + name + "\n Program will exit\n\n" + prompt;
}

inline std::string chip_too_large(const std::string& name)
{
    return "\a\n Chip image is larger than the 512kB chip: " + name + "\n Program will exit\n\n" + prompt;
}

inline std::string both_blank()
{
    return "\a\nBoth chip images are blank: no CHIP packet to write.\n Program will exit\n\n" + prompt;
}

inline std::string output_exists(const std::string& name)
{
    return "\a\n Output file exists, not overwritten: " + name + "\n Program will exit.\n\n" + prompt;
}

inline std::string joined(std::size_t packets)
{
    return "Packets written: " + std::to_string(packets) + "\n" + done();
}

}  // namespace texts
