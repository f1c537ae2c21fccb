#include "search/Routes.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <numeric>
#include <span>
#include <tuple>
#include <unordered_map>

#include "timetable/Timetable.h"

namespace {

// A ride may run this long; longer runs would take search times past what a
// 32-bit minute counts after a few changes.
constexpr int64_t kLongestRun = 2000 * int64_t{kMinutesPerDay};

// How many routes of a pattern a run tries before it opens a route of its own.
constexpr size_t kRoutesTried = 16;

// One line's stops counted on across midnight from its first boardable stop,
// per stop, in arrays shared by all lines.
struct UnrolledLine {
  LineIndex line{0};
  int32_t firstBoardable = -1;   // -1: no stop of the line can be boarded
  std::span<int32_t> time;       // arrival, or departure when there is none
  std::span<int32_t> departure;  // departure
  std::span<int32_t> entry;      // the departure entry boarded at the stop, -1 for none
};

}  // namespace

// Builds the routes of a timetable in a few steps, each a member function.
class RouteBuilder {
 public:
  RouteBuilder(const Timetable& timetable, Routes& routes) : timetable_(timetable), routes_(routes) {}

  Result<void> Build() {
    FindEarlierCalls();
    FindMovedBoardings();
    FindBoardingEntries();
    for (UnrolledLine& line : lines_) {
      if (line.firstBoardable < 0) continue;
      if (Result<void> unrolled = Unroll(line); !unrolled) return unrolled;
    }
    routes_.routeOf_.Assign(lines_.GetSize(), RouteIndex{-1});
    ReserveCells();
    for (std::vector<LineIndex>& pattern : GroupByPattern()) SplitIntoRoutes(pattern);
    for (RouteIndex route : AllIndices<RouteIndex>(routes_.GetRouteCount())) {
      routes_.views_.PushBack(routes_.MakeView(route));
    }
    IndexStationStops();
    OrderBoardingsByLine();
    IndexLegs();
    return {};
  }

 private:
  // Every stop of a line that calls at its station a second time, with the
  // call before it.
  void FindEarlierCalls() {
    routes_.callsTwice_.Assign(timetable_.GetLineCount(), 0);
    IndexedVector<StationIndex, LineIndex> lastLineAt(timetable_.GetStationCount(), LineIndex{-1});
    IndexedVector<StationIndex, int32_t> lastStopAt(timetable_.GetStationCount(), 0);
    for (LineIndex line : AllIndices<LineIndex>(timetable_.GetLineCount())) {
      std::span<const StopTime> stops = timetable_.GetStops(line);
      for (int32_t j = 0; j < static_cast<int32_t>(stops.size()); ++j) {
        StationIndex station = stops[j].station;
        if (lastLineAt[station] == line) {
          routes_.earlierCalls_[Routes::MovedKey(line, j)] = lastStopAt[station];
          routes_.callsTwice_[line] = 1;
        }
        lastLineAt[station] = line;
        lastStopAt[station] = j;
      }
    }
  }

  // A departure is boarded at its own stop unless its line called at the
  // station before with a departure on the same minute of the day. Only a
  // line that calls at a station twice can have such stops, so only those
  // lines are looked through: their calls sorted by station and minute, the
  // first of each group is where the others are boarded.
  void FindMovedBoardings() {
    routes_.movesBoardings_.Assign(timetable_.GetLineCount(), 0);
    struct Call {
      StationIndex station;
      int32_t minute, stop;
    };
    std::vector<Call> calls;
    for (LineIndex line : AllIndices<LineIndex>(timetable_.GetLineCount())) {
      if (!routes_.callsTwice_[line]) continue;
      std::span<const StopTime> stops = timetable_.GetStops(line);
      calls.clear();
      for (int32_t j = 0; j < static_cast<int32_t>(stops.size()); ++j) {
        if (stops[j].departure != kNoTime) calls.push_back({stops[j].station, stops[j].departure % kMinutesPerDay, j});
      }
      std::sort(calls.begin(), calls.end(), [](const Call& a, const Call& b) {
        return std::tie(a.station, a.minute, a.stop) < std::tie(b.station, b.minute, b.stop);
      });
      for (size_t c = 1; c < calls.size(); ++c) {
        const Call& first = calls[c - 1];
        if (calls[c].station != first.station || calls[c].minute != first.minute) continue;
        routes_.movedBoardings_[Routes::MovedKey(line, calls[c].stop)] = first.stop;
        routes_.movesBoardings_[line] = 1;
        calls[c].stop = first.stop;  // so that the next of the group finds the first one's stop too
      }
    }
  }

  // The entry a ride boarded at a stop comes from: of several entries boarded
  // at one stop, the last in the station's list, which a search tries first.
  void FindBoardingEntries() {
    size_t stops = 0;
    for (LineIndex line : AllIndices<LineIndex>(timetable_.GetLineCount())) stops += timetable_.GetStops(line).size();
    // One block each for all lines, rather than three small ones a line.
    times_.assign(stops, 0);
    departures_.assign(stops, 0);
    entries_.assign(stops, -1);
    size_t begin = 0;
    for (LineIndex line : AllIndices<LineIndex>(timetable_.GetLineCount())) {
      size_t count = timetable_.GetStops(line).size();
      lines_.PushBack(UnrolledLine{line,
                                   -1,
                                   {times_.data() + begin, count},
                                   {departures_.data() + begin, count},
                                   {entries_.data() + begin, count}});
      begin += count;
    }
    for (StationIndex station : AllIndices<StationIndex>(timetable_.GetStationCount())) {
      std::span<const Departure> departures = timetable_.GetDepartures(station);
      for (int32_t e = 0; e < static_cast<int32_t>(departures.size()); ++e) {
        const Departure& departure = departures[e];
        lines_[departure.line].entry[routes_.GetBoardingStop(departure.line, departure.stop)] = e;
      }
    }
    for (UnrolledLine& line : lines_) {
      auto first = std::find_if(line.entry.begin(), line.entry.end(), [](int32_t e) { return e >= 0; });
      if (first != line.entry.end()) line.firstBoardable = static_cast<int32_t>(first - line.entry.begin());
    }
  }

  // Counts days the way a ride does: a time below the reference minute means
  // midnight was passed; the reference moves on at every departure.
  Result<void> Unroll(UnrolledLine& line) {
    std::span<const StopTime> stops = timetable_.GetStops(line.line);
    int32_t first = line.firstBoardable;
    int64_t reference = stops[first].departure;
    int64_t dayBase = -(reference / kMinutesPerDay) * kMinutesPerDay;  // the first departure on day 0
    line.departure[first] = static_cast<int32_t>(dayBase + reference);
    int64_t latestTime = line.departure[first];  // the latest time so far, departures included
    int64_t midnightOfLatest = 0;                // midnight of the day of the latest departure so far
    for (size_t j = first + 1; j < stops.size(); ++j) {
      const StopTime& stop = stops[j];
      int64_t t = stop.arrival != kNoTime ? stop.arrival : stop.departure;
      if (t == kNoTime) continue;
      if (t < reference) {
        dayBase += kMinutesPerDay;
        reference = t;
      }
      int64_t time = dayBase + t;
      if (time < midnightOfLatest)
        return LineError(line.line, "přijela by dřív než o půlnoci dne, kdy odjela z dřívější zastávky");
      if (time > kLongestRun) return LineError(line.line, "jede déle než 2000 dní");
      if (time < latestTime) routes_.ridesNeverGoBack_ = false;
      latestTime = time;
      line.time[j] = static_cast<int32_t>(time);
      if (stop.departure != kNoTime) {
        if (stop.departure < reference) dayBase += kMinutesPerDay;
        reference = stop.departure;
        int64_t departure = dayBase + reference;
        if (departure > kLongestRun) return LineError(line.line, "jede déle než 2000 dní");
        line.departure[j] = static_cast<int32_t>(departure);
        if (departure < latestTime) routes_.ridesNeverGoBack_ = false;
        latestTime = departure;
        if (line.entry[j] >= 0) {
          midnightOfLatest = std::max(midnightOfLatest, departure - departure % kMinutesPerDay);
        }
      }
    }
    return {};
  }

  Failed<std::string> LineError(LineIndex line, const char* what) const {
    return Fail("u linky " + timetable_.GetLineName(line) + ": " + what);
  }

  // Every stop of a line that can be boarded becomes a cell of its route: the
  // cell arrays are sized once rather than grown route by route.
  void ReserveCells() {
    size_t cells = 0;
    for (const UnrolledLine& line : lines_) {
      if (line.firstBoardable >= 0) cells += line.time.size();
    }
    for (LargeArray<int32_t>* array : {&routes_.time_, &routes_.departure_, &routes_.entry_, &routes_.minuteInOrder_}) {
      array->reserve(cells);
    }
  }

  // Lines with the same stations, the same stops with times and the same
  // boardable stops, each pattern's lines by their first departure.
  std::vector<std::vector<LineIndex>> GroupByPattern() const {
    std::unordered_map<std::string, size_t> patternOf;
    std::vector<std::vector<LineIndex>> patterns;
    for (const UnrolledLine& line : lines_) {
      if (line.firstBoardable < 0) continue;
      auto [found, added] = patternOf.try_emplace(PatternKey(line), patterns.size());
      if (added) patterns.emplace_back();
      patterns[found->second].push_back(line.line);
    }
    for (std::vector<LineIndex>& pattern : patterns) {
      std::stable_sort(pattern.begin(), pattern.end(), [&](LineIndex a, LineIndex b) {
        return lines_[a].departure[lines_[a].firstBoardable] < lines_[b].departure[lines_[b].firstBoardable];
      });
    }
    return patterns;
  }

  std::string PatternKey(const UnrolledLine& line) const {
    std::span<const StopTime> stops = timetable_.GetStops(line.line);
    std::string key;
    key.reserve(stops.size() * 5);
    for (size_t j = 0; j < stops.size(); ++j) {
      StationIndex station = stops[j].station;
      key.append(reinterpret_cast<const char*>(&station), sizeof station);
      bool hasTime = stops[j].arrival != kNoTime || stops[j].departure != kNoTime;
      key.push_back(static_cast<char>(hasTime | (line.entry[j] >= 0) << 1));
    }
    return key;
  }

  // Greedily: each run joins the first recent route of its pattern that it
  // follows strictly at every stop, or opens a new one.
  void SplitIntoRoutes(const std::vector<LineIndex>& pattern) {
    std::vector<std::vector<LineIndex>> routes;
    for (LineIndex line : pattern) {
      size_t tried = 0;
      auto route = routes.rbegin();
      for (; route != routes.rend() && tried < kRoutesTried; ++route, ++tried) {
        if (Follows(lines_[route->back()], lines_[line]) &&
            Follows(lines_[line], lines_[route->front()], kMinutesPerDay))
          break;
      }
      if (route != routes.rend() && tried < kRoutesTried) {
        route->push_back(line);
      } else {
        routes.push_back({line});
      }
    }
    for (const std::vector<LineIndex>& route : routes) AddRoute(route);
  }

  // Whether `later` shifted by a day count in minutes is strictly later than
  // `earlier` at every stop from the first boardable one: later + shift > earlier.
  bool Follows(const UnrolledLine& earlier, const UnrolledLine& later, int32_t shift = 0) const {
    std::span<const StopTime> stops = timetable_.GetStops(later.line);
    for (size_t j = later.firstBoardable; j < stops.size(); ++j) {
      bool hasTime = stops[j].arrival != kNoTime || stops[j].departure != kNoTime;
      if (hasTime && j > static_cast<size_t>(later.firstBoardable) && later.time[j] + shift <= earlier.time[j])
        return false;
      if (later.entry[j] >= 0 && later.departure[j] + shift <= earlier.departure[j]) return false;
    }
    return true;
  }

  // The cells are laid out stop by stop, but filled run by run: each run's
  // times are read in order, as reading one stop of every run in turn would
  // miss the cache at every cell of a large timetable.
  void AddRoute(const std::vector<LineIndex>& runs) {
    std::span<const StopTime> stops = timetable_.GetStops(runs.front());
    const UnrolledLine& firstRun = lines_[runs.front()];
    size_t n = runs.size();
    size_t base = routes_.time_.size();
    routes_.cellBegin_.push_back(base);
    for (LargeArray<int32_t>* cells : {&routes_.time_, &routes_.departure_, &routes_.entry_, &routes_.minuteInOrder_}) {
      cells->resize(base + stops.size() * n);
    }
    for (size_t r = 0; r < n; ++r) {
      const UnrolledLine& run = lines_[runs[r]];
      for (size_t j = 0; j < stops.size(); ++j) {
        routes_.time_[base + j * n + r] = run.time[j];
        routes_.departure_[base + j * n + r] = run.departure[j];
        routes_.entry_[base + j * n + r] = run.entry[j];
      }
    }
    for (size_t j = 0; j < stops.size(); ++j) {
      routes_.station_.push_back(stops[j].station);
      bool hasTime = stops[j].arrival != kNoTime || stops[j].departure != kNoTime;
      routes_.flags_.push_back(
          static_cast<uint8_t>((hasTime ? Routes::kHasTime : 0) | (firstRun.entry[j] >= 0 ? Routes::kBoardable : 0)));
      const int32_t* departures = routes_.departure_.data() + base + j * n;
      int32_t* minutes = routes_.minuteInOrder_.data() + base + j * n;
      size_t firstByMinute = 0;
      for (size_t r = 0; r < n; ++r) {
        minutes[r] = departures[r] % kMinutesPerDay;
        if (minutes[r] < minutes[firstByMinute]) firstByMinute = r;
      }
      routes_.firstByMinute_.push_back(static_cast<int32_t>(firstByMinute));
      std::rotate(minutes, minutes + firstByMinute, minutes + n);
    }
    routes_.stopBegin_.push_back(static_cast<int32_t>(routes_.station_.size()));
    for (LineIndex line : runs) routes_.routeOf_[line] = RouteIndex{routes_.GetRouteCount()};
    routes_.lines_.insert(routes_.lines_.end(), runs.begin(), runs.end());
    routes_.runBegin_.push_back(static_cast<int32_t>(routes_.lines_.size()));
  }

  // The boardable stops and the stops with a time of every route, by station.
  void IndexStationStops() {
    routes_.boardable_ = IndexStops(&Routes::View::IsBoardable);
    routes_.timed_ = IndexStops(&Routes::View::HasTime);
  }

  using StopKind = bool (Routes::View::*)(int32_t position) const;

  IndexedGroups<StationIndex, Routes::StationStop> IndexStops(StopKind kind) const {
    return IndexedGroups<StationIndex, Routes::StationStop>::Collect(timetable_.GetStationCount(), [&](auto add) {
      for (RouteIndex route : AllIndices<RouteIndex>(routes_.GetRouteCount())) {
        const Routes::View& view = routes_.GetRoute(route);
        for (int32_t p = 0; p < view.GetStopCount(); ++p) {
          if ((view.*kind)(p)) add(view.GetStation(p), Routes::StationStop{route, p});
        }
      }
    });
  }

  void OrderBoardingsByLine() {
    routes_.boardings_ =
        IndexedGroups<LineIndex, Routes::LineBoarding>::Collect(timetable_.GetLineCount(), [&](auto add) {
          for (StationIndex station : AllIndices<StationIndex>(timetable_.GetStationCount())) {
            std::span<const Departure> departures = timetable_.GetDepartures(station);
            for (int32_t e = static_cast<int32_t>(departures.size()) - 1; e >= 0; --e) {
              add(departures[e].line, Routes::LineBoarding{station, e, departures[e].minute});
            }
          }
        });
  }

  // Every hop of every route from its first boardable stop on, between stops
  // with a time, by the station it ends at, with the least time of its runs:
  // from leaving the one stop (or reaching it, when it has no departure) to
  // reaching the next.
  void IndexLegs() {
    struct Hop {
      StationIndex to, from;
      int32_t minutes;
    };
    std::vector<Hop> hops;
    for (RouteIndex route : AllIndices<RouteIndex>(routes_.ridesNeverGoBack_ ? routes_.GetRouteCount() : 0)) {
      const Routes::View& view = routes_.GetRoute(route);
      int32_t previous = -1;
      for (int32_t p = 0; p < view.GetStopCount(); ++p) {
        if (previous < 0 && !view.IsBoardable(p)) continue;
        if (previous >= 0 && view.HasTime(p))
          hops.push_back({view.GetStation(p), view.GetStation(previous), LeastHopTime(view, previous, p)});
        if (view.HasTime(p) || view.IsBoardable(p)) previous = p;
      }
    }
    std::sort(hops.begin(), hops.end(), [](const Hop& a, const Hop& b) {
      return std::tie(a.to, a.from, a.minutes) < std::tie(b.to, b.from, b.minutes);
    });
    routes_.legs_ = IndexedGroups<StationIndex, Routes::Leg>::Collect(timetable_.GetStationCount(), [&](auto add) {
      for (size_t h = 0; h < hops.size(); ++h) {
        if (h > 0 && hops[h].to == hops[h - 1].to && hops[h].from == hops[h - 1].from) continue;
        add(hops[h].to, Routes::Leg{hops[h].from, hops[h].minutes});
      }
    });
  }

  // A stop without a departure keeps none (0), and with rides that never go
  // back a departure is never earlier than the arrival.
  static int32_t LeastHopTime(const Routes::View& view, int32_t from, int32_t to) {
    int32_t least = std::numeric_limits<int32_t>::max();
    for (int32_t r = 0; r < view.GetRunCount(); ++r) {
      least = std::min(least, view.GetTime(to, r) - std::max(view.GetTime(from, r), view.GetDepartureTime(from, r)));
    }
    return least;
  }

  const Timetable& timetable_;
  Routes& routes_;
  IndexedVector<LineIndex, UnrolledLine> lines_;
  LargeArray<int32_t> times_, departures_, entries_;
};

Result<Routes> Routes::Build(const Timetable& timetable) {
  static std::atomic<uint64_t> builds{0};
  Routes routes;
  routes.buildNumber_ = ++builds;
  if (Result<void> built = RouteBuilder(timetable, routes).Build(); !built) return Fail(built.GetError());
  return routes;
}

Routes::View Routes::MakeView(RouteIndex index) const {
  const size_t route = PositionOf(index);
  View view;
  view.runs_ = runBegin_[route + 1] - runBegin_[route];
  view.stops_ = stopBegin_[route + 1] - stopBegin_[route];
  view.lines_ = lines_.data() + runBegin_[route];
  view.station_ = station_.data() + stopBegin_[route];
  view.flags_ = flags_.data() + stopBegin_[route];
  view.firstByMinute_ = firstByMinute_.data() + stopBegin_[route];
  view.time_ = time_.data() + cellBegin_[route];
  view.departure_ = departure_.data() + cellBegin_[route];
  view.entry_ = entry_.data() + cellBegin_[route];
  view.minuteInOrder_ = minuteInOrder_.data() + cellBegin_[route];
  return view;
}
