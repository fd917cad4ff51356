/*
 * Prints the help screen and the version line as fixed text. Nothing here consults switch_of, so a
 * switch added or renamed there has to be changed in these lines by hand.
 */
#include "cli/help.h"

#include "romtwine_version.h"
#include "texts/console.h"

void print_help()
{
    print("\nEither drop a file on the icon, name file easy.crt and double-click or\n");
    print("use syntax: romtwine inputfile.crt from command line.\n");
    print("Outputs are called: inputfile_U4.bin and inputfile_U3.bin.\n");
    print("Program will asume a .crt (or other 4 char) suffix that will be stripped.\n");
    print("Using -p after filename pads the output files to full 512kB chipsize.\n");
    print("Using -l after filename lists the packets and writes nothing.\n");
    print("Using -j after filename builds it from inputfile_U4.bin and _U3.bin.\n");
    print("Using -s after filename adds start-up code so that an EasyFlash starts it.\n");
    print("Using -m after the filenames builds one cartridge with a menu of them all.\n");
    print("--pad, --list, --join, --start and --menu are the same as -p, -l, -j, -s and -m.\n");
    print("Several .crt files (or _U4.bin and _U3.bin pairs) at once are done in turn.\n\n\n");
    print(prompt);
}

void print_version()
{
    // The three literals are joined at compile time, so ROMTWINE_VERSION has to be a string
    // literal, not a variable or a number.
    print("romtwine " ROMTWINE_VERSION "\n");
}
