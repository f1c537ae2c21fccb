#pragma once

#include <string>
#include <string_view>

// Bytes that a terminal takes as commands and that XML does not allow: those
// below 0x20, and 0x7F. A peer's bytes never reach the log or a document as
// they are: each such byte becomes a question mark.
inline bool IsControlByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value < 0x20 || value == 0x7F;
}

std::string WithoutControlBytes(std::string_view text);
