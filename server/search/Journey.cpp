/*
 * Stop positions 2 and 5 give a span of 4 stops.
 */
#include "search/Journey.h"

namespace trasomat {

std::span<const StopTime> ShownStops(const Timetable& timetable, const Ride& ride) {
  return timetable.GetStops(ride.line).subspan(ride.boardingStop, ride.alightingStop - ride.boardingStop + 1);
}

}  // namespace trasomat
