#pragma once

#include <string>

#include "common/Result.h"
#include "search/Routes.h"
#include "timetable/Timetable.h"
#include "timetable/TimetableLoader.h"

namespace trasomat {

// A timetable with the routes its searches ride, built from it once it is
// loaded. Read-only once made, and safe to share between threads.
struct IndexedTimetable {
  Timetable timetable;
  Routes routes;

  // Loads the timetable file and builds its routes; on failure the message
  // for the user (Windows-1250).
  static Result<IndexedTimetable> Load(const std::string& path, const LoadDemands& demands = {});
};

}  // namespace trasomat
