// The failures' texts, one table in the order of failure_kind, and their
// printing: the only place where a failure becomes text and status.
#pragma once

#include <string>

#include "core/failure.h"

// Prints the failure's texts, and the prompt where it has one; returns its status.
int report(const failure& what);

// One of several failures that a later one sums up: its text without its
// "Program will exit" and without the prompt; returns its status.
int report_among(const failure& what);

// The failure's text as one sentence: without its bell, the line feeds and
// blank before it and its "Program will exit".
std::string failure_sentence(const failure& what);

// For a run whose text is what it makes (a listing, the help screen, the
// version): success when all of it reached standard output, else the
// status of lost text.
int status_of_text();
