/*
 * Works out a change time for each station. AddPlatforms gathers, by station name, the stops with
 * a position where runs call, and AddTransfers adds the longest transfers.txt time within a
 * station. Each station then takes the transfer time if it has one, else the walk between its
 * farthest platforms, else the default. The station is counted under that source by minutes and
 * listed only when it differs from the default.
 */
#include "gtfs/ChangeTimes.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "gtfs/Distance.h"

namespace trasomat::gtfs {

namespace {

// What the feed tells of one station.
struct StationFacts {
  std::optional<int32_t> longestTransfer;  // seconds, from transfers.txt
  std::vector<int32_t> platforms;          // stops with a position where runs call
};

// Clamps a time from above to the largest the loader takes.
int AtMost1440(int64_t minutes) { return static_cast<int>(std::min<int64_t>(minutes, kMaxChangeMinutes)); }

// The stop's place picks its name in stationNames; the name is empty for a place where no run
// calls.
const std::string& StationOf(const GtfsModel& model, const std::vector<std::string>& stationNames, int32_t stop) {
  return stationNames[static_cast<size_t>(model.stops[static_cast<size_t>(stop)].place)];
}

void AddTransfers(const GtfsModel& model, const std::vector<std::string>& stationNames,
                  std::map<std::string, StationFacts>& stations, Report& report) {
  for (const MinimumTransfer& transfer : model.minimumTransfers) {
    const std::string& from = StationOf(model, stationNames, transfer.fromStop);
    const std::string& to = StationOf(model, stationNames, transfer.toStop);
    if (from.empty() || to.empty()) continue;  // no run calls there
    if (from != to) {
      report.Warn({"change", "changes",
                   " of transfers.txt between two stations, left out (a timetable has no walks between stations)"},
                  "transfers.txt, row " + std::to_string(transfer.row));
      continue;
    }
    // Several transfers within one station keep the longest of their times.
    std::optional<int32_t>& longest = stations[from].longestTransfer;
    longest = std::max(longest.value_or(0), transfer.seconds);
  }
}

void AddPlatforms(const GtfsModel& model, const std::vector<Run>& runs, const std::vector<std::string>& stationNames,
                  std::map<std::string, StationFacts>& stations) {
  // Each stop is handled once, however many runs call there, so no platform is listed twice.
  std::vector<bool> seen(model.stops.size(), false);
  VisitCalledStops(model, runs, [&](const Trip& /*trip*/, const StopTimeRow& stop) {
    if (seen[static_cast<size_t>(stop.stop)]) return;
    seen[static_cast<size_t>(stop.stop)] = true;
    // A station is entered even when its stop has no position, so it still receives a time, the
    // default.
    StationFacts& facts = stations[StationOf(model, stationNames, stop.stop)];
    if (model.stops[static_cast<size_t>(stop.stop)].hasPosition) facts.platforms.push_back(stop.stop);
  });
}

// The largest distance over every pair of platforms. It is 0 for fewer than two platforms or for
// platforms at one spot, and that case falls to the default.
double FarthestApart(const GtfsModel& model, const std::vector<int32_t>& platforms) {
  double farthest = 0;
  for (size_t i = 0; i < platforms.size(); ++i) {
    for (size_t j = i + 1; j < platforms.size(); ++j) {
      farthest = std::max(farthest, DistanceMeters(model.stops[static_cast<size_t>(platforms[i])],
                                                   model.stops[static_cast<size_t>(platforms[j])]));
    }
  }
  return farthest;
}

}  // namespace

ChangeTimes FindChangeTimes(const GtfsModel& model, const std::vector<Run>& runs,
                            const std::vector<std::string>& stationNames, int defaultMinutes, Report& report) {
  ChangeTimes times;
  // With 0, nothing is gathered and the result lists no station.
  if (defaultMinutes == 0) return times;
  times.defaultMinutes = defaultMinutes;
  std::map<std::string, StationFacts> stations;  // in byte order of name, as the loader sorts them
  AddPlatforms(model, runs, stationNames, stations);
  AddTransfers(model, stationNames, stations, report);

  for (const auto& [name, facts] : stations) {
    int minutes = defaultMinutes;
    if (facts.longestTransfer) {
      // Seconds are rounded up to minutes: 130 s gives (130 + 59) / 60 = 3, and 120 s gives 2.
      minutes = AtMost1440((int64_t{*facts.longestTransfer} + 59) / 60);
      ++times.fromTransfers[minutes];
    } else if (const double walk = FarthestApart(model, facts.platforms); walk > 0) {
      // For example, 200 m / 75 = 2.67, which rounds up to 3 minutes.
      minutes = AtMost1440(static_cast<int64_t>(std::ceil(walk / kWalkMetersPerMinute)));
      ++times.fromWalks[minutes];
    } else {
      ++times.fromDefault;
    }
    // A station that comes out at the default is counted but not listed.
    if (minutes != defaultMinutes) times.stations.push_back(StationChangeTime{name, minutes});
  }
  return times;
}

}  // namespace trasomat::gtfs
