#pragma once

#include <cstdint>
#include <vector>

#include "search/Routes.h"

// The least time rides take from each station to the destination, waits
// left out: whatever a label at a station leads to reaches the destination
// no earlier than the label's time plus this. Zero for every station until
// computed.
class TimeToDestination {
 public:
  void Prepare(int32_t stationCount);

  // The least times from the routes' hops, counted only up to `limit`:
  // stations farther away get `limit` or more. The times of the last
  // computation are taken again when they were counted as far.
  void Compute(const Routes& routes, int32_t destination, int32_t limit);

  int32_t GetMinutes(int32_t station) const { return active_[station]; }

 private:
  std::vector<int32_t> zeros_;
  std::vector<int32_t> minutes_;
  const int32_t* active_ = nullptr;
  // What the minutes were computed for.
  uint64_t routesBuilt_ = 0;
  int32_t destination_ = -1;
  int32_t limit_ = 0;
  std::vector<std::vector<int32_t>> buckets_;  // stations by minutes found, below the limit
};
