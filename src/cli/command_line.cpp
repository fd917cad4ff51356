#include "cli/command_line.h"

#include "cli/console.h"
#include "cli/several_files.h"
#include "cli/switches.h"
#include "romtwine_version.h"

command_line parse_command_line(const std::vector<std::string>& arguments)
{
    command_line line;
    job work;
    if (arguments.size() >= 2) {
        work.input_name = arguments[1];
        if (asks_for_help(work.input_name))
            line.what = command::help;
        else if (work.input_name == "--version")
            line.what = command::version;
        if (line.what != command::run)
            return line;
    }
    if (is_drop(arguments)) {
        line.jobs = jobs_of_drop(arguments);
        return line;
    }
    if (arguments.size() >= 3) {
        work.pad_output = switch_of(arguments[2]) == second_switch::pad;
        work.mode = mode_of(switch_of(arguments[2]));
    }
    derive_output_names(work);
    line.jobs.push_back(work);
    return line;
}

void print_help()
{
    print("\nEither drop a file on the icon, name file easy.crt and double-click or\n");
    print("use syntax: romtwine inputfile.crt from command line.\n");
    print("Outputs are called: inputfile_U4.bin and inputfile_U3.bin.\n");
    print("Program will asume a .crt (or other 4 char) suffix that will be stripped.\n");
    print("Using -p after filename pads the output files to full 512kB chipsize.\n");
    print("Using -l after filename lists the packets and writes nothing.\n");
    print("Using -j after filename builds it from inputfile_U4.bin and _U3.bin.\n");
    print("--pad, --list and --join are the same as -p, -l and -j.\n");
    print("Several .crt files (or _U4.bin and _U3.bin pairs) at once are done in turn.\n\n\n");
    print(prompt);
}

void print_version()
{
    print("romtwine " ROMTWINE_VERSION "\n");
}

void print_names(const job& work)
{
    if (work.mode == run_mode::join) {
        print("U4 input file: \n");
        print(work.u4_name);
        print("\n\nU3 input file: \n");
        print(work.u3_name);
        print("\n\nOutput filename: \n");
        print(work.input_name);
        print("\n\n");
        return;
    }
    print("Input filename:  \n");
    print(work.input_name);
    print("\n\n");
    if (work.mode == run_mode::list)
        return;
    print("U4 output file: \n");
    print(work.u4_name);
    print("\n\n");
    print("U3 output file: \n");
    print(work.u3_name);
    print("\n\n");
}
