#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/Result.h"
#include "gtfs/GtfsModel.h"
#include "gtfs/Report.h"

namespace trasomat::gtfs {

// One vehicle run: a trip as the feed times it, or one run of a
// frequencies.txt trip, whose times are the trip's moved by `offset`.
struct Run {
  int32_t trip;
  int32_t offset;  // seconds added to the trip's times
  uint32_t begin;  // the trip's rows in GtfsModel::stopTimes
  uint32_t end;
  int32_t firstDeparture;  // seconds, offset included
};

// Sorts the stop times by trip and stop_sequence, completes and checks each
// trip's times (skipped trips are counted in the warnings) and returns the
// runs in the order of their first departure. Fails, naming the row of
// frequencies.txt, before the runs of frequency trips would write more than
// `maxFrequencyStops` stop lines.
Result<std::vector<Run>> BuildRuns(GtfsModel& model, uint64_t maxFrequencyStops, Report& report);

// Calls `visit` with every stop row of `run` that gets a line in the
// timetable: from the first stop where anyone boards to the last where anyone
// alights, without the stops the vehicle only passes. `first` and `last` mark
// those two ends.
void VisitCalledStops(const GtfsModel& model, const Run& run,
                      const std::function<void(const StopTimeRow& stop, bool first, bool last)>& visit);

// The same for every run's trip, each trip once however many runs it makes.
void VisitCalledStops(const GtfsModel& model, const std::vector<Run>& runs,
                      const std::function<void(const Trip& trip, const StopTimeRow& stop)>& visit);

}  // namespace trasomat::gtfs
