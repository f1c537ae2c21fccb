#pragma once

#include <cstdint>
#include <span>

#include "common/Result.h"
#include "search/RouteData.h"
#include "search/RouteView.h"
#include "timetable/Indices.h"

namespace trasomat {

class Timetable;

// Lines grouped for the search. A line is the run of one vehicle; lines that
// call at the same stations in the same way (the same stops with and without
// times, boardable at the same stops) form a pattern, and a pattern is split
// into routes whose runs never tie or overtake: run after run, every time at
// every stop is strictly later, and the last run of a day is strictly earlier
// than the first run of the next day. So at any stop the earliest run caught
// is earlier than every other run of its route at every later stop.
//
// Times are unrolled: counted on from the line's first boardable stop across
// midnight the way a ride counts days, and shifted so that this first
// departure lies on day 0. Run r caught on day shift z is at stop p at
// z * 1440 + GetTime(p, r).
class Routes {
 public:
  // Groups the lines of a loaded timetable. Fails with "u linky NUMBER: why"
  // for a line whose times no search can count.
  static Result<Routes> Build(const Timetable& timetable);

  Routes() = default;
  explicit Routes(RouteData data);
  // Views point into the routes' own arrays, which a move keeps and a copy would not.
  Routes(const Routes&) = delete;
  Routes& operator=(const Routes&) = delete;
  Routes(Routes&&) = default;
  Routes& operator=(Routes&&) = default;

  int32_t GetRouteCount() const { return data_.GetRouteCount(); }
  const RouteView& GetRoute(RouteIndex route) const { return views_[route]; }
  // The route of a line that can be boarded somewhere.
  RouteIndex GetRouteOf(LineIndex line) const { return data_.routeOf[line]; }

  // Where a departure written at a stop of a line is boarded: at the line's
  // first stop at the same station whose departure falls on the same minute
  // of the day, which is the stop itself unless the line calls there twice.
  int32_t GetBoardingStop(LineIndex line, int32_t stop) const { return data_.calls.GetBoardingStop(line, stop); }
  // The line's first stop at the station of its stop `stop` that is not
  // before position `from`: `stop` itself unless the line calls there twice.
  int32_t GetFirstCallFrom(LineIndex line, int32_t stop, int32_t from) const {
    return data_.calls.GetFirstCallFrom(line, stop, from);
  }

  // Where routes can be boarded at a station.
  std::span<const StationStop> GetStopsAt(StationIndex station) const { return data_.boardable[station]; }
  // Where routes reach a station with a time.
  std::span<const StationStop> GetTimedStopsAt(StationIndex station) const { return data_.timed[station]; }
  // A line's departure entries in the order a search goes through them:
  // station ascending, then the station's list from its last entry back.
  std::span<const LineBoarding> GetBoardingsInOrder(LineIndex line) const { return data_.boardings[line]; }

  // The hops that end at a station, each from-station once with its least
  // time. Only kept when rides never go back, as only then do hops add up to
  // a least time from a station to another.
  std::span<const RouteLeg> GetLegsTo(StationIndex station) const { return data_.legs[station]; }

  // Different for every Routes made in the process, so that what a search
  // derived from the routes is known to be theirs.
  uint64_t GetBuildNumber() const { return buildNumber_; }

  // Along every ride times never fall: each stop is reached no earlier than
  // the stop before it was reached and left. So whatever is reached at or
  // after a time leads only to times at or after it.
  bool RidesNeverGoBack() const { return data_.ridesNeverGoBack; }

 private:
  RouteData data_;
  IndexedVector<RouteIndex, RouteView> views_;
  uint64_t buildNumber_ = 0;
};

}  // namespace trasomat
