/*
 * Collects one hop per consecutive pair of timed stops of each route, each priced by LeastHopTime
 * as the minimum over the route's runs. FindHops then sorts the hops by arrival station, departure
 * station and minutes. IndexLegs keeps only the first hop of each station pair and groups the kept
 * hops by arrival station.
 */
#include "search/RouteLegs.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

#include "search/RouteView.h"

namespace trasomat {

namespace {

struct Hop {
  StationIndex to, from;
  int32_t minutes;
};

// A stop without a departure keeps none (0), and with rides that never go
// back a departure is never earlier than the arrival.
int32_t LeastHopTime(const RouteView& view, int32_t from, int32_t to) {
  int32_t least = std::numeric_limits<int32_t>::max();
  for (int32_t r = 0; r < view.GetRunCount(); ++r) {
    // For example, arriving at 10, leaving at 12 and reaching the next stop at 30 gives 30 - 12 =
    // 18 minutes.
    least = std::min(least, view.GetTime(to, r) - std::max(view.GetTime(from, r), view.GetDepartureTime(from, r)));
  }
  return least;
}

std::vector<Hop> FindHops(const RouteData& data) {
  std::vector<Hop> hops;
  for (RouteIndex route : AllIndices<RouteIndex>(data.GetRouteCount())) {
    RouteView view(data, route);
    int32_t previous = -1;  // none before the first boardable stop
    for (int32_t p = 0; p < view.GetStopCount(); ++p) {
      if (previous < 0 && !view.IsBoardable(p)) continue;
      if (previous >= 0 && view.HasTime(p))
        hops.push_back({view.GetStation(p), view.GetStation(previous), LeastHopTime(view, previous, p)});
      // Boardable stops without a time also become the start of the next hop.
      if (view.HasTime(p) || view.IsBoardable(p)) previous = p;
    }
  }
  std::sort(hops.begin(), hops.end(), [](const Hop& a, const Hop& b) {
    return std::tie(a.to, a.from, a.minutes) < std::tie(b.to, b.from, b.minutes);
  });
  return hops;
}

}  // namespace

void IndexLegs(int32_t stationCount, RouteData& data) {
  std::vector<Hop> hops = data.ridesNeverGoBack ? FindHops(data) : std::vector<Hop>{};
  data.legs = IndexedGroups<StationIndex, RouteLeg>::Collect(stationCount, [&](auto add) {
    for (size_t h = 0; h < hops.size(); ++h) {
      // The sort puts the fewest minutes first within a pair, so skipping later duplicates keeps
      // the least time.
      if (h > 0 && hops[h].to == hops[h - 1].to && hops[h].from == hops[h - 1].from) continue;
      add(hops[h].to, RouteLeg{hops[h].from, hops[h].minutes});
    }
  });
}

}  // namespace trasomat
