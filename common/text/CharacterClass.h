#pragma once

// Character classes of the C locale, which the timetable file, requests and
// settings are read in whatever the process's locale: no byte above 127
// belongs to either.

// The blank and \t \n \v \f \r.
inline bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
