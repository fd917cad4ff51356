/*
 * Reads the command line into the run state and prints the help, the version and the file names.
 * parse_command_line sets the input name and mode, derive_output_names builds the two chip names
 * from that input name, and print_names shows them, so they have to run in that order.
 */
#include "command_line.h"

#include "console.h"
#include "platform.h"

namespace {

// "-x" or "/x" where x is one of the letters given; what follows is not
// looked at, except that off Windows a longer word starting with '/' is a
// path, not a switch.
bool is_switch(const std::string& argument, std::string_view letters)
{
    if (argument.size() < 2 || (argument[0] != '-' && argument[0] != '/'))
        return false;
    // Without this check a path such as "/home/game.crt" would be taken for a request for help,
    // because its second character is 'h'.
    if (argument[0] == '/' && argument.size() > 2 && !long_slash_switches)
        return false;
    return letters.find(argument[1]) != std::string_view::npos;
}

run_mode mode_of(const std::string& argument)
{
    if (is_switch(argument, "lL"))
        return run_mode::list;
    if (is_switch(argument, "jJ"))
        return run_mode::join;
    // Any other word, -p included, leaves the run a conversion.
    return run_mode::convert;
}

}  // namespace

command parse_command_line(run_state& run, const std::vector<std::string>& arguments)
{
    // With no file named, input_name keeps whatever the run state already holds.
    if (arguments.size() < 2)
        return command::run;
    run.input_name = arguments[1];
    if (run.input_name == "--help" || is_switch(run.input_name, "h?"))
        return command::help;
    if (run.input_name == "--version")
        return command::version;
    if (arguments.size() >= 3) {
        // Padding and mode come from the same single word, so they exclude each other: -p pads a
        // conversion, while -l or -j leaves padding off. Words after this one are not looked at.
        run.pad_output = is_switch(arguments[2], "pP");
        run.mode = mode_of(arguments[2]);
    }
    return command::run;
}

void print_help()
{
    print("\nEither drop a file on the icon, name file easy.crt and double-click or\n");
    print("use syntax: romtwine inputfile.crt from command line.\n");
    print("Outputs are called: inputfile_U4.bin and inputfile_U3.bin.\n");
    print("Program will asume a .crt (or other 4 char) suffix that will be stripped.\n");
    print("Using -p after filename pads the output files to full 512kB chipsize.\n");
    print("Using -l after filename lists the packets and writes nothing.\n");
    print("Using -j after filename builds it from inputfile_U4.bin and _U3.bin.\n\n\n");
    print(prompt);
}

void print_version()
{
    print("romtwine " ROMTWINE_VERSION "\n");
}

void derive_output_names(run_state& run)
{
    // The length is counted in bytes: "game.crt" has 8 and gives the stem "game". A name of four
    // bytes or fewer gives an empty stem, so the outputs are plain "_U4.bin" and "_U3.bin".
    const std::string& name = run.input_name;
    // The last four characters are taken for the extension, unseen.
    std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    run.u4_name = stem + "_U4.bin";
    run.u3_name = stem + "_U3.bin";
}

void print_names(const run_state& run)
{
    // A join reverses the roles: the chip images are what is read, and input_name is the cartridge
    // to be written.
    if (run.mode == run_mode::join) {
        print("U4 input file: \n");
        print(run.u4_name);
        print("\n\nU3 input file: \n");
        print(run.u3_name);
        print("\n\nOutput filename: \n");
        print(run.input_name);
        print("\n\n");
        return;
    }
    print("Input filename:  \n");
    print(run.input_name);
    print("\n\n");
    // A listing writes nothing, so there are no output names to show.
    if (run.mode == run_mode::list)
        return;
    print("U4 output file: \n");
    print(run.u4_name);
    print("\n\n");
    print("U3 output file: \n");
    print(run.u3_name);
    print("\n\n");
}
