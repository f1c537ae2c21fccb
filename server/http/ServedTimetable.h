#pragma once

#include <memory>
#include <string>

#include "common/Result.h"
#include "documents/StationList.h"
#include "search/IndexedTimetable.h"

namespace trasomat {

// The timetable the service answers from, with what is made of it once. It
// never changes once loaded: a reload makes another, and each request keeps
// the one it started with until it ends, so the last request to end on an
// old one frees it.
struct ServedTimetable {
  IndexedTimetable indexed;  // the timetable and the routes its searches ride
  StationList stationList{indexed.timetable};
};

// Loads the timetable file; the error is the loader's message.
Result<std::shared_ptr<const ServedTimetable>> LoadServedTimetable(const std::string& path,
                                                                   const LoadDemands& demands = {});

}  // namespace trasomat
