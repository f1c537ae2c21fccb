/*
 * Builds the search's routes from a timetable in a fixed order: the repeated calls first, since
 * unrolling reads them, then the routes, station indexes and hops.
 */
#include "search/Routes.h"

#include <atomic>
#include <utility>

#include "search/RouteLegs.h"
#include "search/RoutePatterns.h"
#include "search/StationStops.h"
#include "search/UnrolledLines.h"
#include "timetable/Timetable.h"

namespace trasomat {

Result<Routes> Routes::Build(const Timetable& timetable) {
  RouteData data;
  data.calls = RepeatedCalls(timetable);
  Result<UnrolledLines> lines = UnrolledLines::Unroll(timetable, data.calls);
  if (!lines) return Fail(lines.GetError());
  data.ridesNeverGoBack = lines->RidesNeverGoBack();
  AddRoutes(timetable, *lines, data);
  IndexStationStops(timetable, data);
  IndexLegs(timetable.GetStationCount(), data);
  return Routes(std::move(data));
}

Routes::Routes(RouteData data) : data_(std::move(data)) {
  static std::atomic<uint64_t> made{0};
  // The counter is shared by every Routes made in the process, so each build gets a new number
  // starting at 1.
  buildNumber_ = ++made;
  // Views are made from data_ after the move, so they point into the member's own arrays.
  for (RouteIndex route : AllIndices<RouteIndex>(data_.GetRouteCount())) views_.PushBack(RouteView(data_, route));
}

}  // namespace trasomat
