#include "search/TimeToDestination.h"

#include <algorithm>

void TimeToDestination::Prepare(int32_t stationCount) {
  if (static_cast<int32_t>(zeros_.size()) != stationCount) {
    zeros_.assign(stationCount, 0);
    minutes_.assign(stationCount, 0);
    routesBuilt_ = 0;
  }
  active_ = zeros_.data();
}

// Dijkstra's search backwards from the destination over the hops, which
// never take negative time, ended at the limit.
void TimeToDestination::Compute(const Routes& routes, int32_t destination, int32_t limit) {
  active_ = minutes_.data();
  if (routes.BuildNumber() == routesBuilt_ && destination == destination_ && limit <= limit_) return;
  routesBuilt_ = routes.BuildNumber();
  destination_ = destination;
  limit_ = limit;
  std::fill(minutes_.begin(), minutes_.end(), limit);
  minutes_[destination] = 0;
  queue_.assign(1, {0, destination});
  while (!queue_.empty()) {
    std::pop_heap(queue_.begin(), queue_.end());
    auto [negative, station] = queue_.back();
    queue_.pop_back();
    if (-negative > minutes_[station]) continue;
    for (const Routes::Leg& leg : routes.LegsTo(station)) {
      int32_t minutes = -negative + leg.minutes;
      if (minutes >= minutes_[leg.from]) continue;
      minutes_[leg.from] = minutes;
      queue_.emplace_back(-minutes, leg.from);
      std::push_heap(queue_.begin(), queue_.end());
    }
  }
}
