// Characters of a name in UTF-8: a code point is one character however
// many bytes it takes; a byte that begins no well-formed sequence is one
// character of its own.
#pragma once

#include <cstddef>
#include <string>

// The bytes of the character that begins at `at`: those of a well-formed
// UTF-8 sequence (no overlong forms, no surrogates, nothing past U+10FFFF),
// or 1.
std::size_t character_size(const std::string& text, std::size_t at);

// Where the last `count` characters of the text from `from` on begin; `from`
// when it holds no more than `count`.
std::size_t start_of_last_characters(const std::string& text, std::size_t from, std::size_t count);
