#pragma once

#include <cstdint>
#include <vector>

#include "search/IndexedGroups.h"
#include "search/RepeatedCalls.h"
#include "timetable/Indices.h"
#include "timetable/LargeArray.h"
#include "timetable/Minutes.h"

namespace trasomat {

using RouteIndex = Index<struct RouteKind>;

// Where a route calls at a station.
struct StationStop {
  RouteIndex route;
  int32_t position;
};

// A hop of some route from one station to the next stop with a time, and
// the least time any run of the route takes for it.
struct RouteLeg {
  StationIndex from;
  int32_t minutes;
};

// One departure entry of a line, for replaying the order of its boardings.
struct LineBoarding {
  StationIndex station;
  int32_t entry;  // position in the station's departure list
  MinuteOfDay minute;
};

// The routes of a timetable as plain arrays, filled by the steps of
// Routes::Build and then kept by Routes. A route's stops lie one after
// another, and its cells (a time of one run at one stop) stop by stop, run
// by run within a stop.
struct RouteData {
  static constexpr uint8_t kHasTime = 1, kBoardable = 2;  // flags of a stop

  int32_t GetRouteCount() const { return static_cast<int32_t>(runBegin.size()) - 1; }

  std::vector<int32_t> runBegin{0};                           // per route, its first run in `lines`
  std::vector<LineIndex> lines;                               // the line of every run
  std::vector<int32_t> stopBegin{0};                          // per route, its first stop in the stop arrays
  LargeArray<StationIndex> station;                           // per stop
  LargeArray<uint8_t> flags;                                  // per stop
  LargeArray<int32_t> firstByMinute;                          // per stop
  std::vector<size_t> cellBegin;                              // per route, its first cell
  LargeArray<int32_t> time, departure, entry, minuteInOrder;  // per cell
  IndexedVector<LineIndex, RouteIndex> routeOf;

  IndexedGroups<StationIndex, StationStop> boardable, timed;
  IndexedGroups<LineIndex, LineBoarding> boardings;
  IndexedGroups<StationIndex, RouteLeg> legs;
  RepeatedCalls calls;
  bool ridesNeverGoBack = true;
};

}  // namespace trasomat
