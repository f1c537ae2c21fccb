#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gtfs/GtfsModel.h"
#include "gtfs/Report.h"
#include "gtfs/Runs.h"

namespace trasomat::gtfs {

// The loader takes change times of 0 to 1440 minutes.
constexpr int kMaxChangeMinutes = 24 * 60;

// A station's platforms farther apart than a rider walks in a minute at an
// ordinary pace (4.5 km/h; the way through a station is longer than the
// straight line measured) give it a change time of the walk between them.
constexpr double kWalkMetersPerMinute = 75;

struct StationChangeTime {
  std::string station;  // as its stop lines write it
  int minutes;
};

// How long a change takes at the stations of the timetable.
struct ChangeTimes {
  int defaultMinutes = 0;                   // of every station without its own; 0 writes none
  std::vector<StationChangeTime> stations;  // those whose time differs from the default, in byte order of name
  // Stations by where their time came from; of the first two, how many
  // stations have each time, by minutes.
  std::map<int, uint64_t> fromTransfers;
  std::map<int, uint64_t> fromWalks;
  uint64_t fromDefault = 0;
};

// The change time of every station that `stationNames` (by stop, as
// NameStations gives them) names: the largest min_transfer_time of the
// changes of transfers.txt between its stops, in whole minutes rounded up;
// else the walk between its two farthest platforms (the stops where the runs
// call); else `defaultMinutes`. Changes of transfers.txt between two
// stations are left out and counted in the warnings. With `defaultMinutes`
// 0 there are no change times at all, and the timetable is as it was before
// it had any.
ChangeTimes FindChangeTimes(const GtfsModel& model, const std::vector<Run>& runs,
                            const std::vector<std::string>& stationNames, int defaultMinutes, Report& report);

}  // namespace trasomat::gtfs
