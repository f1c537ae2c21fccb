#pragma once

#include <string>

// A piece of the request as a message or a status line shows it: up to its
// first NUL, as "%s" formats it. Everything the service logs or sends is a
// NUL-terminated text, so a NUL byte left in the piece would cut off the rest
// of that text: the end of the message, the closing tag of the error document.
inline std::string UpToNul(const std::string& text) {
  return text.substr(0, text.find('\0'));
}
