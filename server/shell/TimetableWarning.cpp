/*
 * Scans the timetable for any line with a stop and, finding none, returns a single warning line
 * naming the path.
 */
#include "shell/TimetableWarning.h"

#include "timetable/Timetable.h"

namespace {

// Returns at the first line with a stop; a timetable with zero lines gives false.
bool HoldsLineWithStop(const Timetable& timetable) {
  for (int32_t line = 0; line < timetable.GetLineCount(); ++line) {
    if (!timetable.GetStops(line).empty()) return true;
  }
  return false;
}

}  // namespace

std::string EmptyTimetableWarning(const Timetable& timetable, const std::string& path) {
  if (HoldsLineWithStop(timetable)) return {};
  return "VAROVÁNÍ: Soubor s řády " + path +
         " neobsahuje žádnou linku se stanicemi! Řádky souboru musí končit znakem LF nebo dvojicí CR LF.";
}
