#include "search/TimeToDestination.h"

namespace trasomat {

void TimeToDestination::Prepare(int32_t stationCount) {
  if (static_cast<int32_t>(zeros_.GetSize()) != stationCount) {
    zeros_.Assign(stationCount, 0);
    minutes_.Assign(stationCount, 0);
    routesBuilt_ = 0;
  }
  active_ = zeros_.GetView();
}

// Dijkstra's search backwards from the destination over the hops, which
// never take negative time, with a bucket for every minute below the limit.
void TimeToDestination::Compute(const Routes& routes, StationIndex destination, int32_t limit) {
  active_ = minutes_.GetView();
  if (routes.GetBuildNumber() == routesBuilt_ && destination == destination_ && limit <= limit_) return;
  routesBuilt_ = routes.GetBuildNumber();
  destination_ = destination;
  limit_ = limit;
  minutes_.Assign(minutes_.GetSize(), limit);
  if (limit == 0) return;  // every station is at the limit, the destination too
  if (static_cast<int32_t>(buckets_.size()) < limit) buckets_.resize(limit);
  minutes_[destination] = 0;
  buckets_[0].push_back(destination);
  for (int32_t minute = 0; minute < limit; ++minute) {
    std::vector<StationIndex>& bucket = buckets_[minute];
    // A hop of no time adds to this very bucket.
    for (size_t i = 0; i < bucket.size(); ++i) {
      StationIndex station = bucket[i];
      if (minutes_[station] != minute) continue;
      for (const RouteLeg& leg : routes.GetLegsTo(station)) {
        int32_t minutes = minute + leg.minutes;
        if (minutes >= minutes_[leg.from]) continue;
        minutes_[leg.from] = minutes;
        buckets_[minutes].push_back(leg.from);
      }
    }
    bucket.clear();
  }
}

}  // namespace trasomat
