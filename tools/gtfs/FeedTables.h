#pragma once

#include <string>
#include <unordered_set>

#include "common/Result.h"
#include "gtfs/ConvertOptions.h"
#include "gtfs/Feed.h"
#include "gtfs/GtfsModel.h"
#include "gtfs/Report.h"

namespace trasomat::gtfs {

// Each reads one table of the feed into the model; a failure names the file
// and the row. They run in this order: later tables refer to the earlier ones.
Result<void> ReadAgencies(const Feed& feed, GtfsModel& model);
Result<void> ReadRoutes(const Feed& feed, const ConvertOptions& options, GtfsModel& model);
Result<void> ReadTrips(const Feed& feed, const std::unordered_set<std::string>& services, GtfsModel& model);
// Refuses a table whose runs on the date would pass `maxRuns`.
Result<void> ReadFrequencies(const Feed& feed, uint64_t maxRuns, GtfsModel& model);
Result<void> ReadStops(const Feed& feed, GtfsModel& model);
// The changes of transfers.txt that need a least time (transfer_type 2);
// the file may be missing.
Result<void> ReadTransfers(const Feed& feed, GtfsModel& model, Report& report);
Result<void> ReadStopTimes(const Feed& feed, GtfsModel& model, Report& report);

// "unknown stop_id "X"" and the like.
std::string UnknownReference(const char* column, std::string_view id);

}  // namespace trasomat::gtfs
