#include "TimedJourney.h"

#include "Clock.h"

namespace trasomat::web {

namespace {

// The first minute at or after `now` with the given time of day, which then
// becomes `now`; nothing, and `now` unchanged, for no time.
std::optional<int> Step(std::optional<int> clock, int& now) {
  if (!clock) return std::nullopt;
  now = NextAt(*clock, now);
  return now;
}

}  // namespace

std::optional<int> TimedJourney::GetMinutes() const {
  if (!arrival) return std::nullopt;
  return *arrival - departure;
}

std::optional<int> TimedJourney::GetWait(std::size_t ride) const {
  const std::optional<int> arrived = rides[ride - 1].alighting;
  const std::optional<int> leaves = rides[ride].boarding;
  if (!arrived || !leaves) return std::nullopt;
  return *leaves - *arrived;
}

TimedJourney PlaceJourney(Journey journey, int earliest) {
  TimedJourney timed;
  int now = earliest;
  for (const Ride& ride : journey.rides) {
    RideTimes& times = timed.rides.emplace_back();
    if (ride.stops.empty()) continue;
    const Stop& first = ride.stops.front();
    const Stop& last = ride.stops.back();
    times.boarding = Step(OptionalClockMinutes(first.departure ? first.departure : first.arrival), now);
    // A ride of one stop is left where it was boarded, after a round whose
    // end the document does not show.
    if (ride.stops.size() == 1) continue;
    times.alighting = Step(OptionalClockMinutes(last.arrival ? last.arrival : last.departure), now);
  }
  timed.departure = timed.rides.front().boarding.value_or(earliest);
  timed.arrival = timed.rides.back().alighting;
  timed.journey = std::move(journey);
  return timed;
}

bool IsOutdoneBy(const TimedJourney& earlier, const TimedJourney& later) {
  return earlier.arrival && later.arrival && earlier.departure < later.departure &&
         *earlier.arrival >= *later.arrival && earlier.GetChanges() >= later.GetChanges();
}

}  // namespace trasomat::web
