#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "search/Routes.h"

namespace trasomat {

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
  void Compute(const Routes& routes, StationIndex destination, int32_t limit);

  int32_t GetMinutes(StationIndex station) const { return active_[station]; }

 private:
  IndexedVector<StationIndex, int32_t> zeros_;
  IndexedVector<StationIndex, int32_t> minutes_;
  IndexedSpan<StationIndex, int32_t> active_;  // the zeros or the minutes
  // What the minutes were computed for.
  uint64_t routesBuilt_ = 0;
  std::optional<StationIndex> destination_;
  int32_t limit_ = 0;
  std::vector<std::vector<StationIndex>> buckets_;  // stations by minutes found, below the limit
};

}  // namespace trasomat
