#pragma once

#include <string>
#include <unordered_set>

#include "gtfs/Feed.h"
#include "gtfs/GtfsTime.h"

// The service_ids that run on `date`: those of calendar.txt whose period
// holds the date and whose weekday column is 1, then calendar_dates.txt's
// additions (exception_type 1) and removals (2) for that date. Either file
// may be missing, not both. Returns an error text, empty on success.
std::string ReadRunningServices(const Feed& feed, const ServiceDate& date, std::unordered_set<std::string>& services);
