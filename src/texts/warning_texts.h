// The warnings' texts, one table in the order of warning_kind, and their
// printing.
#pragma once

#include "core/diagnostics.h"

// The sink of a job that prints each warning as it comes.
class printed_diagnostics final : public diagnostics {
public:
    void warn(const warning& what) override;
};

void print_warning(const warning& what);
