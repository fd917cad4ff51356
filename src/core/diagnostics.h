// Warnings: a text that lets the job go on. Whoever finds one hands it to
// the job's sink, which prints it at once or, for a listing, keeps it in its
// place among the rows.
#pragma once

#include "core/facts.h"

enum class warning_kind {
    input_too_large,
    not_easyflash_type,
    bytes_before_packet,  // a few bytes that no length field announces
    bytes_after_last,
    no_cbm80,             // the KERNAL will not start a cartridge with start-up code
    ocean_copy_cut,       // the start-up code takes bytes of an Ocean bank's copy
    count_
};

struct warning {
    warning_kind kind;
    facts about;
};

class diagnostics {
public:
    virtual void warn(const warning& what) = 0;

protected:
    ~diagnostics() = default;
};

// The sink of a walk whose warnings were given already: a second walk over a file.
class quiet_diagnostics final : public diagnostics {
public:
    void warn(const warning&) override {}
};
