/*
 * Loads a timetable through TimetableReader and, when the whole file is demanded, turns a
 * timetable holding no line with a stop into a failure.
 */
#include "timetable/TimetableLoader.h"

#include "timetable/TimetableReader.h"
#include "timetable/TimetableWarnings.h"

namespace trasomat {

Result<Timetable> LoadTimetable(const std::string& path, const LoadDemands& demands) {
  Result<Timetable> timetable = TimetableReader(path, demands).Read();
  if (!timetable || !demands.wholeFile) return timetable;
  if (std::string lack = WhatItLacks(*timetable, path); !lack.empty()) return Fail(std::move(lack));
  return timetable;
}

}  // namespace trasomat
