// The statuses with which a run ends. Each failure kind has its own bit, so
// a run over several files can report all that happened in one status.
#pragma once

enum exit_status : int {
    status_success = 0,       // success, or the help screen was shown
    status_input_error = 1,   // an input could not be opened or read, switches do not go together, or words
                              // after -m and its name other than -p
    status_output_error = 2,  // an output could not be created or written, exists, or is another job's
    status_no_signature = 4,  // the input has no valid cartridge header
    status_no_packet = 8,     // no "CHIP" packet found, unclaimed bytes at the end, both chip images blank,
                              // or two packets that write other bytes to one place
    status_bad_packet = 16,   // a packet cut short, too large, longer than its length field, or lost in damage
    status_no_start_up = 32,  // start-up code cannot be added to this cartridge, or it would not start
    status_refused = 32,      // the same bit: a file cannot go into a menu
};

// What a job's status means, as the page tells it: for a conversion (and a
// listing), for a join and for a menu; null where that kind of job never
// ends with it.
enum class job_kind { conversion, join, menu };

struct status_meaning {
    int status;
    const char* conversion;
    const char* join;
    const char* menu;
};

constexpr status_meaning status_meanings[] = {
    {status_success, "Converted. Both chip images are complete.", "Joined. The cartridge file is complete.",
     "One cartridge with a menu of them all. Both chip images are complete."},
    {status_input_error, "The input cannot be opened, or is not a file. No output was created.",
     "A chip image cannot be opened, or is not a file. No output was created.",
     "A file cannot be opened, or the switches do not go together. No output was created."},
    {status_output_error,
     "An output cannot be created, written or closed, or is also used by another file of this run. No chip image "
     "to download.",
     "The cartridge file cannot be created, written or closed, exists already, or is also used by another file of "
     "this run.",
     "An output cannot be created, written or closed, or is one of the files. No chip image to download."},
    {status_no_signature,
     "The input has no valid C64 CARTRIDGE header (shorter than 64 bytes, or a wrong signature). No output was "
     "created.",
     nullptr, "A cartridge has no valid C64 CARTRIDGE header. No output was created."},
    {status_no_packet,
     "No packet found: nothing after the header, or bytes after the last packet that hold none; or two packets "
     "write other bytes to one place.",
     "Both chip images are blank (nothing but 0xFF): no CHIP packet to write.",
     "A cartridge holds no packet, or bytes after its last packet that hold none. No output was created."},
    {status_bad_packet,
     "A packet is cut short by the end of the file, is longer than its length field, or does not fit the 512 kB "
     "chip, or bytes between packets belong to no packet.",
     "A chip image is larger than the 512 kB chip.",
     "A cartridge's packet is cut short, longer than its length field, or lost in damage. No output was created."},
    {status_no_start_up,
     "Start-up code cannot be added to this cartridge, or an EasyFlash would not start it as it is. No chip image "
     "to download.",
     nullptr,
     "A file cannot go into a menu, or there are too many. No output was created."},
};

constexpr const char* meaning_of(int status, job_kind kind)
{
    for (const status_meaning& entry : status_meanings) {
        const char* words = kind == job_kind::join ? entry.join : kind == job_kind::menu ? entry.menu : entry.conversion;
        if (entry.status == status && words)
            return words;
    }
    return "the program ended with this status.";
}
