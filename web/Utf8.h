#pragma once
// Reading UTF-8 one character at a time.

#include <cstddef>
#include <optional>
#include <string_view>

struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 0;  // bytes
};

// The character that starts at `at`; nothing when no well-formed sequence
// starts there (a stray byte, an overlong form, a surrogate).
std::optional<Utf8Character> DecodeUtf8(std::string_view text, std::size_t at);

bool IsUtf8(std::string_view text);
