// The one filler that prints a failure's or a warning's text with the facts
// in its places (the places are those of core/facts.h).
#pragma once

#include <string>
#include <string_view>

#include "core/facts.h"

// The text with its places filled.
std::string filled(std::string_view text, const facts& given);
void print_filled(std::string_view text, const facts& given);
