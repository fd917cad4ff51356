// The failures' texts, one table in the order of failure_kind, and their
// printing: the only place where a failure becomes text and status.
#pragma once

#include "core/failure.h"

// Prints the failure's texts, and the prompt where it has one; returns its status.
int report(const failure& what);

// For a run whose text is what it makes (a listing, the help screen, the
// version): success when all of it reached standard output, else the
// status of lost text.
int status_of_text();
