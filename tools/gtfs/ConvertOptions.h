#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/Result.h"
#include "gtfs/GtfsTime.h"

namespace trasomat::gtfs {

// Limits that real feeds stay far below, against a feed made to fill the
// memory or the disk; each has an option that raises it.
struct FeedLimits {
  // --max-unpack-ratio: a file of a zip may unpack to this many times its
  // packed size (real feeds: up to about 20).
  uint32_t unpackRatio = 100;
  // --max-frequency-runs: the runs that frequencies.txt may make on the date.
  uint64_t frequencyRuns = 1'000'000;
  // --max-frequency-stops: the stop lines that those runs may write.
  uint64_t frequencyStops = 20'000'000;
};

// Two minutes: timetable times drop their seconds, so a change of one
// minute may leave a rider a second, and two is the least that leaves a
// real minute to step off, cross a platform and board.
constexpr int kDefaultChangeMinutes = 2;

// What to convert; kUsage shows the command line.
struct ConvertOptions {
  std::string feedPath;
  std::string outputPath;
  ServiceDate date;
  std::vector<std::string> agencies;  // agency_id values; empty takes every agency
  std::vector<int> routeTypes;        // route_type values; empty takes every type
  // The change time of stations the feed says nothing about; 0 writes no
  // change times at all.
  int changeMinutes = kDefaultChangeMinutes;
  FeedLimits limits;
};

// Reads the command line.
Result<ConvertOptions> ParseArguments(int argc, const char* const* argv);

extern const char* const kUsage;

}  // namespace trasomat::gtfs
