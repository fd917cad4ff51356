// The few pieces of JSON text that the listing's JSON and the page's job
// report are made of.
#pragma once

#include <cstdint>
#include <string>

// A JSON string: quotes and backslashes escaped, control characters as \u00XX.
std::string quoted(const std::string& text);

// A 16-bit value as a string of four upper-case hex digits.
std::string hex4(unsigned value);

// "name":value, the value already JSON.
std::string field(const char* name, const std::string& value);

std::string number(std::int64_t value);
std::string truth(bool value);
