#include "timetable/TimetableWarnings.h"

#include "timetable/Timetable.h"

namespace {

bool HoldsLineWithStop(const Timetable& timetable) {
  for (LineIndex line{0}; line.value < timetable.GetLineCount(); ++line.value) {
    if (!timetable.GetStops(line).empty()) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> TimetableWarnings(const Timetable& timetable, const std::string& path) {
  if (HoldsLineWithStop(timetable)) return {};
  return {"VAROVÁNÍ: Soubor s řády " + path +
          " neobsahuje žádnou linku se stanicemi! Řádky souboru musí končit znakem LF nebo dvojicí CR LF."};
}
