#pragma once

#include <cstdint>
#include <vector>

#include "search/BoardingMarks.h"
#include "search/SearchLayers.h"
#include "search/TimeToDestination.h"

// The working storage of a search, owned by whoever searches and lent to one
// search at a time: a server worker keeps one for all its searches, a tool
// one on its stack. What a search leaves in it makes the next one cheaper
// (nothing to allocate, and the least times to the same destination are
// kept); only the search reads it.
struct SearchStorage {
  SearchLayers layers;
  BoardingMarks marks;
  TimeToDestination toDestination;
  std::vector<int32_t> scanFrom;              // per route: the first stop a pass scans it from, -1 = not scanned
  std::vector<int32_t> scanTo;                // per route: the last stop a pass boards at
  std::vector<int32_t> lastArrival;           // per route: its last stop at the destination, -1 = none
  std::vector<RouteIndex> destinationRoutes;  // the routes with a last stop at the destination
  std::vector<RouteIndex> scanned;            // the routes a pass scans
};
