#include "JourneySummary.h"

#include <vector>

#include "WholeNumber.h"

namespace {

constexpr int kMinutesPerDay = 1440;
constexpr int kLatestHour = 47;

}  // namespace

std::optional<int> ClockMinutes(std::string_view clock) {
  const std::size_t colon = clock.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view hourDigits = clock.substr(0, colon);
  const std::string_view minuteDigits = clock.substr(colon + 1);
  if (hourDigits.empty() || hourDigits.size() > 2 || minuteDigits.size() != 2) return std::nullopt;
  // A sign is no digit: "-1" gives a number below 0, "+1" none at all.
  const std::optional<int> hours = WholeNumber(hourDigits, 0, kLatestHour);
  const std::optional<int> minutes = WholeNumber(minuteDigits, 0, 59);
  if (!hours || !minutes) return std::nullopt;
  return *hours * 60 + *minutes;
}

JourneySummary Summarize(const Journey& journey) {
  JourneySummary summary;
  if (journey.rides.empty()) return summary;
  summary.changes = static_cast<int>(journey.rides.size()) - 1;
  const Ride& first = journey.rides.front();
  const Ride& last = journey.rides.back();
  if (!first.stops.empty()) summary.departure = first.stops.front().departure.value_or("");
  if (!last.stops.empty()) summary.arrival = last.stops.back().arrival.value_or("");

  // The times show no day: each step from one ride's departure to its arrival
  // and on to the next ride's departure runs forward, over midnight if need be.
  std::vector<std::optional<int>> times;
  for (const Ride& ride : journey.rides) {
    if (ride.stops.empty()) return summary;
    times.push_back(ClockMinutes(ride.stops.front().departure.value_or("")));
    times.push_back(ClockMinutes(ride.stops.back().arrival.value_or("")));
  }
  int total = 0;
  for (std::size_t i = 1; i < times.size(); ++i) {
    if (!times[i - 1] || !times[i]) return summary;
    total += ((*times[i] - *times[i - 1]) % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
  }
  summary.minutes = total;
  return summary;
}
