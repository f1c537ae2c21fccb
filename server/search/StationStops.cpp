/*
 * Builds three indexes in RouteData from the routes and the timetable: boardable route stops per
 * station, route stops with a time per station, and each line's departure entries. Stops are added
 * route by route, then position by position.
 */
#include "search/StationStops.h"

#include <span>

#include "search/RouteView.h"
#include "timetable/Timetable.h"

namespace trasomat {

namespace {

using StopKind = bool (RouteView::*)(int32_t position) const;

IndexedGroups<StationIndex, StationStop> IndexStops(const Timetable& timetable, const RouteData& data, StopKind kind) {
  return IndexedGroups<StationIndex, StationStop>::Collect(timetable.GetStationCount(), [&](auto add) {
    for (RouteIndex route : AllIndices<RouteIndex>(data.GetRouteCount())) {
      RouteView view(data, route);
      for (int32_t p = 0; p < view.GetStopCount(); ++p) {
        // The member pointer calls IsBoardable or HasTime on the view, so one scan serves both
        // stop indexes.
        if ((view.*kind)(p)) add(view.GetStation(p), StationStop{route, p});
      }
    }
  });
}

// Station ascending, then the station's list from its last entry back.
IndexedGroups<LineIndex, LineBoarding> OrderBoardingsByLine(const Timetable& timetable) {
  return IndexedGroups<LineIndex, LineBoarding>::Collect(timetable.GetLineCount(), [&](auto add) {
    for (StationIndex station : AllIndices<StationIndex>(timetable.GetStationCount())) {
      std::span<const Departure> departures = timetable.GetDepartures(station);
      // Entries are walked from the last back so each line gets them in the order a search tries
      // them; e is the entry's position in the station's list.
      for (int32_t e = static_cast<int32_t>(departures.size()) - 1; e >= 0; --e) {
        add(departures[e].line, LineBoarding{station, e, departures[e].minute});
      }
    }
  });
}

}  // namespace

void IndexStationStops(const Timetable& timetable, RouteData& data) {
  // The route arrays in data must already be filled, since the views made here read them.
  data.boardable = IndexStops(timetable, data, &RouteView::IsBoardable);
  data.timed = IndexStops(timetable, data, &RouteView::HasTime);
  data.boardings = OrderBoardingsByLine(timetable);
}

}  // namespace trasomat
