#include "search/Journey.h"

std::span<const StopTime> ShownStops(const Timetable& timetable, const Ride& ride) {
  return timetable.GetStops(ride.line).subspan(ride.boardingStop, ride.alightingStop - ride.boardingStop + 1);
}
