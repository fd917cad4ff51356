// romtwine: turns a Commodore 64 .crt cartridge image into the two flash
// chip images of an EasyFlash board, <stem>_U4.bin and <stem>_U3.bin; lists
// what a cartridge holds; joins two chip images back into a cartridge.

#include "platform/platform.h"
#include "run/run.h"
#include "texts/console.h"

int main(int argc, char** argv)
{
    prepare_console();
    run_result result = run(command_line_arguments(argc, argv));
    if (result.hold)
        hold_console(result.status);
    return result.status;
}
