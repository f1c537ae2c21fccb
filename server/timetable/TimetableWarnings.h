#pragma once

#include <string>
#include <vector>

namespace trasomat {

class Timetable;

// What a timetable that has loaded lacks for a useful server. A file that
// holds no line with a stop leaves a server that knows no station; the usual
// cause is a file whose lines end with CR alone, which the reader sees as one
// long line. The sentence names `path` (both Windows-1250); empty when the
// timetable lacks nothing.
std::string WhatItLacks(const Timetable& timetable, const std::string& path);

// At the start such a timetable stands, and the person who started the
// server is told: each warning a whole line; none when it lacks nothing.
std::vector<std::string> TimetableWarnings(const Timetable& timetable, const std::string& path);

}  // namespace trasomat
