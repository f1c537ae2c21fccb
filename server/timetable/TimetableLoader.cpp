#include "timetable/TimetableLoader.h"

#include "timetable/TimetableReader.h"

Result<Timetable> LoadTimetable(const std::string& path) { return TimetableReader(path).Read(); }
