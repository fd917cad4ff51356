#include "command_line.h"

#include "console.h"

namespace {

// "-x" or "/x" where x is one of the letters given.
bool is_switch(const std::string& argument, std::string_view letters)
{
    return argument.size() >= 2 && (argument[0] == '-' || argument[0] == '/')
        && letters.find(argument[1]) != std::string_view::npos;
}

}  // namespace

bool parse_command_line(run_state& run, const std::vector<std::string>& arguments)
{
    if (arguments.size() < 2)
        return false;
    run.input_name = arguments[1];
    if (is_switch(run.input_name, "h?"))
        return true;
    if (arguments.size() >= 3 && is_switch(arguments[2], "pP"))
        run.pad_output = true;
    return false;
}

void print_help()
{
    print("\nEither drop a file on the icon, name file easy.crt and double-click or\n");
    print("use syntax: romtwine inputfile.crt from command line.\n");
    print("Outputs are called: inputfile_U4.bin and inputfile_U3.bin.\n");
    print("Program will asume a .crt (or other 4 char) suffix that will be stripped.\n");
    print("Using -p after filename pads the output files to full 512kB chipsize.\n\n\n");
    print(prompt);
}

void derive_output_names(run_state& run)
{
    const std::string& name = run.input_name;
    // The last four characters are taken for the extension, unseen.
    std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    run.u4_name = stem + "_U4.bin";
    run.u3_name = stem + "_U3.bin";
}

void print_names(const run_state& run)
{
    print("Input filename:  \n");
    print(run.input_name);
    print("\n\n");
    print("U4 output file: \n");
    print(run.u4_name);
    print("\n\n");
    print("U3 output file: \n");
    print(run.u3_name);
    print("\n\n");
}
