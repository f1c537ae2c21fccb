#pragma once

#include <string>
#include <vector>

class Timetable;

// What a timetable that has loaded lacks for a useful server: the load stands,
// and the person who started the server is told. A file that holds no line
// with a stop leaves a server that knows no station; the usual cause is a
// file whose lines end with CR alone, which the reader sees as one long line.
// Each warning is a whole line naming `path` (both Windows-1250); none when
// the timetable lacks nothing.
std::vector<std::string> TimetableWarnings(const Timetable& timetable, const std::string& path);
