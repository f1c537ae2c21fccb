#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Result.h"
#include "search/IndexedGroups.h"
#include "timetable/Indices.h"
#include "timetable/LargeArray.h"
#include "timetable/Minutes.h"

class Timetable;

using RouteIndex = Index<struct RouteKind>;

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
  // Where a route calls at a station.
  struct StationStop {
    RouteIndex route;
    int32_t position;
  };

  // A hop of some route from one station to the next stop with a time, and
  // the least time any run of the route takes for it.
  struct Leg {
    StationIndex from;
    int32_t minutes;
  };

  // One departure entry of a line, for replaying the order of its boardings.
  struct LineBoarding {
    StationIndex station;
    int32_t entry;  // position in the station's departure list
    MinuteOfDay minute;
  };

  // Groups the lines of a loaded timetable. Fails with "u linky NUMBER: why"
  // for a line whose times no search can count.
  static Result<Routes> Build(const Timetable& timetable);

  // One route's stops and runs, read stop by stop. Positions are the
  // positions in the stop list of the route's lines.
  class View {
   public:
    int32_t GetRunCount() const { return runs_; }
    int32_t GetStopCount() const { return stops_; }
    LineIndex GetLine(int32_t run) const { return lines_[run]; }
    StationIndex GetStation(int32_t position) const { return station_[position]; }
    bool HasTime(int32_t position) const { return flags_[position] & kHasTime; }
    bool IsBoardable(int32_t position) const { return flags_[position] & kBoardable; }

    // Unrolled arrival (or departure when there is no arrival) and departure.
    int32_t GetTime(int32_t position, int32_t run) const { return time_[Cell(position, run)]; }
    int32_t GetDepartureTime(int32_t position, int32_t run) const { return departure_[Cell(position, run)]; }
    // The departure entry a ride boarded at this stop comes from.
    int32_t GetEntry(int32_t position, int32_t run) const { return entry_[Cell(position, run)]; }

    // The run with the smallest departure minute at a boardable stop: runs in
    // route order from there on (wrapping round) depart at growing minutes.
    int32_t GetFirstByMinute(int32_t position) const { return firstByMinute_[position]; }
    // The departure minutes at a stop in that order, ascending.
    std::span<const int32_t> GetMinutesInOrder(int32_t position) const {
      return {minuteInOrder_ + Cell(position, 0), static_cast<size_t>(runs_)};
    }

   private:
    friend class Routes;
    size_t Cell(int32_t position, int32_t run) const { return static_cast<size_t>(position) * runs_ + run; }

    int32_t runs_ = 0, stops_ = 0;
    const LineIndex* lines_ = nullptr;
    const StationIndex* station_ = nullptr;
    const uint8_t* flags_ = nullptr;
    const int32_t* firstByMinute_ = nullptr;
    const int32_t* time_ = nullptr;
    const int32_t* departure_ = nullptr;
    const int32_t* entry_ = nullptr;
    const int32_t* minuteInOrder_ = nullptr;
  };

  Routes() = default;
  // Views point into the routes' own arrays, which a move keeps and a copy would not.
  Routes(const Routes&) = delete;
  Routes& operator=(const Routes&) = delete;
  Routes(Routes&&) = default;
  Routes& operator=(Routes&&) = default;

  int32_t GetRouteCount() const { return static_cast<int32_t>(runBegin_.size()) - 1; }
  const View& GetRoute(RouteIndex route) const { return views_[route]; }
  // The route of a line that can be boarded somewhere.
  RouteIndex GetRouteOf(LineIndex line) const { return routeOf_[line]; }

  // Where a departure written at a stop of a line is boarded: at the line's
  // first stop at the same station whose departure falls on the same minute
  // of the day, which is the stop itself unless the line calls there twice.
  int32_t GetBoardingStop(LineIndex line, int32_t stop) const {
    if (!movesBoardings_[line]) return stop;
    auto moved = movedBoardings_.find(MovedKey(line, stop));
    return moved == movedBoardings_.end() ? stop : moved->second;
  }

  // The line's first stop at the station of its stop `stop` that is not
  // before position `from`: `stop` itself unless the line calls there twice.
  int32_t GetFirstCallFrom(LineIndex line, int32_t stop, int32_t from) const {
    if (!callsTwice_[line]) return stop;
    for (auto earlier = earlierCalls_.find(MovedKey(line, stop));
         earlier != earlierCalls_.end() && earlier->second >= from;
         earlier = earlierCalls_.find(MovedKey(line, stop))) {
      stop = earlier->second;
    }
    return stop;
  }

  // Where routes can be boarded at a station.
  std::span<const StationStop> GetStopsAt(StationIndex station) const { return boardable_[station]; }
  // Where routes reach a station with a time.
  std::span<const StationStop> GetTimedStopsAt(StationIndex station) const { return timed_[station]; }
  // A line's departure entries in the order a search goes through them:
  // station ascending, then the station's list from its last entry back.
  std::span<const LineBoarding> GetBoardingsInOrder(LineIndex line) const { return boardings_[line]; }

  // The hops that end at a station, each from-station once with its least
  // time. Only kept when rides never go back, as only then do hops add up to
  // a least time from a station to another.
  std::span<const Leg> GetLegsTo(StationIndex station) const { return legs_[station]; }

  // Different for every Build of any Routes in the process, so that what a
  // search derived from the routes is known to be theirs.
  uint64_t GetBuildNumber() const { return buildNumber_; }

  // Along every ride times never fall: each stop is reached no earlier than
  // the stop before it was reached and left. So whatever is reached at or
  // after a time leads only to times at or after it.
  bool RidesNeverGoBack() const { return ridesNeverGoBack_; }

 private:
  View MakeView(RouteIndex route) const;
  static uint64_t MovedKey(LineIndex line, int32_t stop) {
    return static_cast<uint64_t>(PositionOf(line)) << 32 | static_cast<uint32_t>(stop);
  }

  std::vector<int32_t> runBegin_{0};
  std::vector<LineIndex> lines_;
  std::vector<int32_t> stopBegin_{0};
  LargeArray<StationIndex> station_;
  LargeArray<int32_t> firstByMinute_;
  static constexpr uint8_t kHasTime = 1, kBoardable = 2;
  LargeArray<uint8_t> flags_;
  std::vector<size_t> cellBegin_;
  LargeArray<int32_t> time_, departure_, entry_, minuteInOrder_;
  IndexedGroups<StationIndex, StationStop> boardable_, timed_;
  IndexedGroups<LineIndex, LineBoarding> boardings_;
  IndexedVector<RouteIndex, View> views_;
  IndexedVector<LineIndex, RouteIndex> routeOf_;
  IndexedGroups<StationIndex, Leg> legs_;
  IndexedVector<LineIndex, uint8_t> movesBoardings_;      // some departure is boarded at another stop
  std::unordered_map<uint64_t, int32_t> movedBoardings_;  // (line, stop) to the stop it is boarded at
  IndexedVector<LineIndex, uint8_t> callsTwice_;          // the line calls at some station twice
  std::unordered_map<uint64_t, int32_t> earlierCalls_;    // (line, stop) to its call before at the same station
  bool ridesNeverGoBack_ = true;
  uint64_t buildNumber_ = 0;

  friend class RouteBuilder;
};
