#pragma once

#include <cstdint>
#include <vector>

#include "search/BoardingMarks.h"
#include "search/SearchLayers.h"
#include "search/TimeToDestination.h"

namespace trasomat {

// The working storage of a search, owned by whoever searches and lent to one
// search at a time: a server worker keeps one for all its searches, a tool
// one on its stack. What a search leaves in it makes the next one cheaper
// (nothing to allocate, and the least times to the same destination are
// kept); only the search reads it.
struct SearchStorage {
  SearchLayers layers;
  BoardingMarks marks;
  TimeToDestination toDestination;
  // Stop positions per route: the first a pass scans it from and the last it
  // boards at (kNoStop: not scanned), and its last stop at the destination.
  static constexpr int32_t kNoStop = -1;
  IndexedVector<RouteIndex, int32_t> scanFrom, scanTo, lastArrival;
  std::vector<RouteIndex> destinationRoutes;  // the routes with a last stop at the destination
  std::vector<RouteIndex> scanned;            // the routes a pass scans
};

}  // namespace trasomat
