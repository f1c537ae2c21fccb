#pragma once
// A journey placed in time. The server writes clock times without a day, and
// a journey may run past midnight; each time is read as the first moment at
// or after the one before it, so every minute here counts from midnight of
// the day the search asked for.

#include <optional>
#include <vector>

#include "AnswerDocuments.h"

namespace trasomat::web {

struct RideTimes {
  std::optional<int> boarding;   // departure from the first stop, else its arrival
  std::optional<int> alighting;  // arrival at the last stop, else its departure
};

struct TimedJourney {
  Journey journey;
  std::vector<RideTimes> rides;  // one for each of journey.rides
  int departure = 0;
  std::optional<int> arrival;

  int GetChanges() const { return static_cast<int>(journey.rides.size()) - 1; }
  // From departure to arrival; nothing when the arrival is not known.
  std::optional<int> GetMinutes() const;
  // The wait before the ride `ride` (from 1 on) since the ride before it arrived.
  std::optional<int> GetWait(std::size_t ride) const;
};

// Places a journey whose first stop has a departure time (as ReadSearchAnswer
// makes sure) at the first moment at or after `earliest`.
TimedJourney PlaceJourney(Journey journey, int earliest);

// Whether `earlier` is of no use beside `later`: it leaves earlier, arrives
// no earlier and has no fewer changes. Never when an arrival is not known.
bool IsOutdoneBy(const TimedJourney& earlier, const TimedJourney& later);

}  // namespace trasomat::web
