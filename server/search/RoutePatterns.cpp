#include "search/RoutePatterns.h"

#include <algorithm>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "timetable/Timetable.h"

namespace trasomat {

namespace {

// How many routes of a pattern a run tries before it opens a route of its own.
constexpr size_t kRoutesTried = 16;

bool HasTime(const StopTime& stop) { return stop.arrival != kNoTime || stop.departure != kNoTime; }

class RouteSplitter {
 public:
  RouteSplitter(const Timetable& timetable, const UnrolledLines& lines, RouteData& data)
      : timetable_(timetable), lines_(lines), data_(data) {}

  void AddRoutes() {
    data_.routeOf.Assign(lines_.GetAll().GetSize(), RouteIndex{-1});
    ReserveCells();
    for (const std::vector<LineIndex>& pattern : GroupByPattern()) SplitIntoRoutes(pattern);
  }

 private:
  // Every stop of a line that can be boarded becomes a cell of its route: the
  // cell arrays are sized once rather than grown route by route.
  void ReserveCells() {
    size_t cells = 0;
    for (const UnrolledLine& line : lines_.GetAll()) {
      if (line.IsBoardable()) cells += line.time.size();
    }
    for (LargeArray<int32_t>* array : {&data_.time, &data_.departure, &data_.entry, &data_.minuteInOrder}) {
      array->reserve(cells);
    }
  }

  // Lines with the same stations, the same stops with times and the same
  // boardable stops, each pattern's lines by their first departure.
  std::vector<std::vector<LineIndex>> GroupByPattern() const {
    std::unordered_map<std::string, size_t> patternOf;
    std::vector<std::vector<LineIndex>> patterns;
    for (const UnrolledLine& line : lines_.GetAll()) {
      if (!line.IsBoardable()) continue;
      auto [found, added] = patternOf.try_emplace(PatternKey(line), patterns.size());
      if (added) patterns.emplace_back();
      patterns[found->second].push_back(line.line);
    }
    auto firstDeparture = [&](LineIndex line) { return lines_[line].departure[lines_[line].firstBoardable]; };
    for (std::vector<LineIndex>& pattern : patterns) {
      std::stable_sort(pattern.begin(), pattern.end(),
                       [&](LineIndex a, LineIndex b) { return firstDeparture(a) < firstDeparture(b); });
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
      key.push_back(static_cast<char>(HasTime(stops[j]) | line.IsBoardable(j) << 1));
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
      if (HasTime(stops[j]) && j > static_cast<size_t>(later.firstBoardable) &&
          later.time[j] + shift <= earlier.time[j])
        return false;
      if (later.IsBoardable(j) && later.departure[j] + shift <= earlier.departure[j]) return false;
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
    size_t base = data_.time.size();
    data_.cellBegin.push_back(base);
    for (LargeArray<int32_t>* cells : {&data_.time, &data_.departure, &data_.entry, &data_.minuteInOrder}) {
      cells->resize(base + stops.size() * n);
    }
    for (size_t r = 0; r < n; ++r) {
      const UnrolledLine& run = lines_[runs[r]];
      for (size_t j = 0; j < stops.size(); ++j) {
        data_.time[base + j * n + r] = run.time[j];
        data_.departure[base + j * n + r] = run.departure[j];
        data_.entry[base + j * n + r] = run.entry[j];
      }
    }
    for (size_t j = 0; j < stops.size(); ++j) {
      data_.station.push_back(stops[j].station);
      data_.flags.push_back(static_cast<uint8_t>((HasTime(stops[j]) ? RouteData::kHasTime : 0) |
                                                 (firstRun.IsBoardable(j) ? RouteData::kBoardable : 0)));
      const int32_t* departures = data_.departure.data() + base + j * n;
      int32_t* minutes = data_.minuteInOrder.data() + base + j * n;
      size_t firstByMinute = 0;
      for (size_t r = 0; r < n; ++r) {
        minutes[r] = departures[r] % kMinutesPerDay;
        if (minutes[r] < minutes[firstByMinute]) firstByMinute = r;
      }
      data_.firstByMinute.push_back(static_cast<int32_t>(firstByMinute));
      std::rotate(minutes, minutes + firstByMinute, minutes + n);
    }
    data_.stopBegin.push_back(static_cast<int32_t>(data_.station.size()));
    for (LineIndex line : runs) data_.routeOf[line] = RouteIndex{data_.GetRouteCount()};
    data_.lines.insert(data_.lines.end(), runs.begin(), runs.end());
    data_.runBegin.push_back(static_cast<int32_t>(data_.lines.size()));
  }

  const Timetable& timetable_;
  const UnrolledLines& lines_;
  RouteData& data_;
};

}  // namespace

void AddRoutes(const Timetable& timetable, const UnrolledLines& lines, RouteData& data) {
  RouteSplitter(timetable, lines, data).AddRoutes();
}

}  // namespace trasomat
