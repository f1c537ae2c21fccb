#pragma once

#include <string>

class Timetable;

// A timetable file that loads but holds no line with a stop leaves a server
// that knows no station. The usual cause is a file whose lines end with CR
// alone: the reader sees it as one long line. The load stands; the person who
// started the server is told. Empty when the timetable holds such a line;
// otherwise the whole warning line, naming `path` (both Windows-1250).
std::string EmptyTimetableWarning(const Timetable& timetable, const std::string& path);
