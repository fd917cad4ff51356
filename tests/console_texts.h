// The program's console texts, as a user sees them, for building the
// expected output of a run.
#pragma once

#include <cstdint>
#include <string>

namespace texts {

// Parentheses, not braces: {79, '*'} would be read as a list of two characters, not as a count and
// a character.
inline const std::string stars(79, '*');
// Starts with a line break and ends without one, so a text that closes with it leaves the output's
// last line unended.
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
           "Using -p after filename pads the output files to full 512kB chipsize.\n\n\n"
        + prompt;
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
    // Counts bytes and needs a name of at least four: "game.crt" gives the stem "game", but for
    // "abc" the subtraction wraps round and substr returns the whole name. Shorter names go
    // through the three-argument form, which takes the output names as given.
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

// Ends with a single line break and no prompt, so the text of the continuing run can be appended
// directly.
inline const std::string hardware_warning =
    "\a\n WARNING, EasyFlash cartridge hardware type is not set in .crt.\n";

inline std::string input_error(const std::string& input)
{
    return "\a\n Input file error: \n" + input + "\n Program will exit\n\n" + prompt;
}

inline std::string signature_error()
{
    // The three spaces before the closing quote belong to the text: they fill the signature to 16
    // characters.
    return "\a\nIndata is missing valid .crt file header: \"C64 CARTRIDGE   \".\n Program will exit.\n\n"
        + prompt;
}

inline std::string output_error(const std::string& name, bool with_prompt)
{
    // Without the prompt the text still ends in a blank line.
    return "\a\n Output file error: " + name + "\n Program will exit.\n\n" + (with_prompt ? prompt : "");
}

inline std::string no_packet(std::int64_t bytes_read)
{
    // No line break after the number, since the prompt brings its own: 64 gives "Read bytes: 64",
    // then "CTRL+C to quit." on the next line.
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
    // Offset, bank and length are all printed in decimal, unchecked, so the caller supplies the
    // values of the refused packet.
    return "\a\nCHIP packet at offset " + std::to_string(offset) + " does not fit the 512kB chip: bank "
        + std::to_string(bank) + ", " + std::to_string(length) + " bytes.\n Program will exit\n\n" + prompt;
}

}  // namespace texts
