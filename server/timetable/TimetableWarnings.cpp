/*
 * Checks whether a loaded timetable holds any line with a stop. The same sentence is a load
 * failure in LoadTimetable and a startup warning here.
 */
#include "timetable/TimetableWarnings.h"

#include "timetable/Timetable.h"

namespace trasomat {

namespace {

bool HoldsLineWithStop(const Timetable& timetable) {
  for (LineIndex line{0}; line.value < timetable.GetLineCount(); ++line.value) {
    // Returns at the first line with a stop; a timetable of no lines gives false.
    if (!timetable.GetStops(line).empty()) return true;
  }
  return false;
}

}  // namespace

std::string WhatItLacks(const Timetable& timetable, const std::string& path) {
  if (HoldsLineWithStop(timetable)) return {};
  return "Soubor s řády " + path +
         " neobsahuje žádnou linku se stanicemi! Řádky souboru musí končit znakem LF nebo dvojicí CR LF.";
}

std::vector<std::string> TimetableWarnings(const Timetable& timetable, const std::string& path) {
  std::string lack = WhatItLacks(timetable, path);
  if (lack.empty()) return {};
  return {"VAROVÁNÍ: " + lack};
}

}  // namespace trasomat
