#pragma once

#include <string>
#include <unordered_set>

#include "common/Result.h"
#include "gtfs/Feed.h"
#include "gtfs/GtfsTime.h"

namespace trasomat::gtfs {

// The service_ids that run on `date`: those of calendar.txt whose period
// holds the date and whose weekday column is 1, then calendar_dates.txt's
// additions (exception_type 1) and removals (2) for that date. Either file
// may be missing, not both.
Result<std::unordered_set<std::string>> ReadRunningServices(const Feed& feed, const ServiceDate& date);

}  // namespace trasomat::gtfs
