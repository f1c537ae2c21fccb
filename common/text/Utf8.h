#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 read strictly, one character at a time, and written.

namespace trasomat {

struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 0;  // bytes
};

// The character whose sequence starts at `at` (within the text); nothing when
// no well-formed sequence starts there: a stray continuation byte, a lead byte
// without all its continuation bytes, an overlong form (C0 80 for NUL), a
// surrogate (ED A0 80) or a code point above U+10FFFF.
std::optional<Utf8Character> DecodeUtf8(std::string_view text, std::size_t at);

bool IsUtf8(std::string_view text);

// A code point that is no Unicode character (a surrogate, or above U+10FFFF)
// is written as U+FFFD, so that the output is always well-formed.
void AppendUtf8(std::string& out, char32_t character);

}  // namespace trasomat
