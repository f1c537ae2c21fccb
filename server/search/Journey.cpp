#include "search/Journey.h"

#include <algorithm>

std::span<const StopTime> ShownStops(const Timetable& timetable, const Ride& ride) {
  std::span<const StopTime> stops = timetable.GetStops(ride.line);
  auto atStation = [](StationIndex station) {
    return [station](const StopTime& stop) { return stop.station == station; };
  };
  auto first = std::find_if(stops.begin(), stops.end(), atStation(ride.boarding));
  if (first == stops.end()) return {};
  auto last = std::find_if(first, stops.end(), atStation(ride.alighting));
  return {first, last == stops.end() ? last : last + 1};
}
