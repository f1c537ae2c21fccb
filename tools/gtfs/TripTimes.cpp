/*
 * CompleteTripTimes checks a trip in a fixed order. First the trip must carry someone and have no
 * stop_sequence twice. Then each stop's missing time is filled from its other. Then the first and
 * last stops must be timed, and untimed stops between timed ones are interpolated. Finally any
 * time going backwards rejects the trip. CopyLoneTimes must run before the end check, so that a
 * terminus with a departure only still counts as timed.
 */
#include "gtfs/TripTimes.h"

namespace trasomat::gtfs {

namespace {

// Why a trip is skipped, after the words that count the trips.
CountedWords Skipped(std::string_view why) { return {"trip skipped", "trips skipped", why}; }

// Only arrival is looked at, because after CopyLoneTimes a stop has both times or neither.
bool HasTime(const StopTimeRow& stop) { return stop.arrival != kNoSeconds; }

void CopyLoneTimes(std::span<StopTimeRow> stops) {
  for (StopTimeRow& stop : stops) {
    if (stop.arrival == kNoSeconds) stop.arrival = stop.departure;
    if (stop.departure == kNoSeconds) stop.departure = stop.arrival;
  }
}

// Between the timed stops `from` and `to`, the untimed ones get even steps.
void Interpolate(std::span<StopTimeRow> stops, size_t from, size_t to, uint64_t& interpolated) {
  const int64_t start = stops[from].departure;
  // For example, with departure 600 at `from` and arrival 900 at `from`+3, the stops between get
  // 700 and 800. The product is taken in 64 bits so it cannot overflow.
  const int64_t span = static_cast<int64_t>(stops[to].arrival) - start;
  const auto steps = static_cast<int64_t>(to - from);
  for (size_t i = from + 1; i < to; ++i) {
    const auto time = static_cast<int32_t>(start + span * static_cast<int64_t>(i - from) / steps);
    stops[i].arrival = stops[i].departure = time;
    ++interpolated;
  }
}

bool RunsForward(std::span<const StopTimeRow> stops) {
  for (size_t i = 0; i < stops.size(); ++i) {
    if (stops[i].departure < stops[i].arrival) return false;
    // Equal times pass: a zero dwell or two stops at the same time is going forward.
    if (i > 0 && stops[i].arrival < stops[i - 1].departure) return false;
  }
  return true;
}

}  // namespace

std::optional<CountedWords> CompleteTripTimes(std::span<StopTimeRow> stops, uint64_t& interpolated) {
  if (!FindCarryingStops(stops)) return Skipped(": fewer than two stops where passengers board or alight");
  // The stops are sorted, so a repeated sequence always sits next to its twin.
  for (size_t i = 1; i < stops.size(); ++i) {
    if (stops[i].sequence == stops[i - 1].sequence) return Skipped(": a stop_sequence appears twice");
  }
  CopyLoneTimes(stops);
  if (!HasTime(stops.front()) || !HasTime(stops.back())) return Skipped(": no time at the first or last stop");

  size_t lastTimed = 0;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (!HasTime(stops[i])) continue;
    Interpolate(stops, lastTimed, i, interpolated);
    lastTimed = i;
  }
  if (!RunsForward(stops)) return Skipped(": times go backwards");
  return std::nullopt;
}

std::optional<CarryingStops> FindCarryingStops(std::span<const StopTimeRow> stops) {
  // For three stops where the first has noPickup and the last has noDropOff, first becomes 1 and
  // last stops at 2. Since 2 <= 1+1, nothing is returned. The last value returned is an inclusive
  // index.
  size_t first = 0;
  while (first < stops.size() && stops[first].noPickup) ++first;
  size_t last = stops.size();
  while (last > first + 1 && stops[last - 1].noDropOff) --last;
  if (last <= first + 1) return std::nullopt;
  return CarryingStops{first, last - 1};
}

}  // namespace trasomat::gtfs
