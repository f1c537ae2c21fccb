#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "timetable/Indices.h"
#include "timetable/Minutes.h"
#include "timetable/Timetable.h"

namespace trasomat {

constexpr int32_t kMaxTransfers = 10;
constexpr int32_t kMaxRides = kMaxTransfers + 1;

// What a search asks for: the earliest journey from start to destination
// leaving at or after `departure` (0 to 1440; 1440 is midnight at the end of
// the departure day), with at most `transfers` changes (above 10 counts as
// 10, below 0 finds nothing), passing `via` when there is one.
struct JourneyQuery {
  StationIndex start;
  std::optional<StationIndex> via;
  StationIndex destination;
  MinuteOfDay departure;
  int32_t transfers;
};

// One leg of a journey: a line ridden from one station to another, and the
// positions in the line's stop list of the first and the last stop it shows
// (see ShownStops).
struct Ride {
  LineIndex line;
  StationIndex boarding;
  StationIndex alighting;
  int32_t boardingStop;
  int32_t alightingStop;
};

// The rides of a journey in travel order, 1 to kMaxRides of them.
class Journey {
 public:
  explicit Journey(int32_t rideCount) : rideCount_(rideCount) {}

  Ride& operator[](int32_t ride) { return rides_[ride]; }
  const Ride& operator[](int32_t ride) const { return rides_[ride]; }
  std::span<const Ride> GetRides() const { return {rides_.data(), static_cast<size_t>(rideCount_)}; }

 private:
  std::array<Ride, kMaxRides> rides_;
  int32_t rideCount_;
};

// The stops of its line that a ride shows: from the line's first stop at the
// boarding station through the first stop at the alighting station from
// there on (the boarding stop itself when both are the same station). The
// search gives the ride these positions.
std::span<const StopTime> ShownStops(const Timetable& timetable, const Ride& ride);

}  // namespace trasomat
