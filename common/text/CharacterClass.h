#pragma once

// Character classes of the C locale, which the timetable file, requests and
// settings are read in whatever the process's locale: no byte above 127
// belongs to any.

namespace trasomat {

// The blank and \t \n \v \f \r.
inline bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The bytes below 0x20 and 0x7F: a terminal takes them as commands, XML does
// not allow them, and a request line ends at some of them.
inline bool IsControlByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value < 0x20 || value == 0x7F;
}

}  // namespace trasomat
