#pragma once

#include <string>
#include <unordered_set>

#include "gtfs/ConvertOptions.h"
#include "gtfs/Feed.h"
#include "gtfs/GtfsModel.h"
#include "gtfs/Report.h"

// Each reads one table of the feed into the model and returns an error text
// that names the file and the row, empty on success. They run in this order:
// later tables refer to the earlier ones.
std::string ReadAgencies(const Feed& feed, GtfsModel& model);
std::string ReadRoutes(const Feed& feed, const ConvertOptions& options, GtfsModel& model);
std::string ReadTrips(const Feed& feed, const std::unordered_set<std::string>& services, GtfsModel& model);
std::string ReadFrequencies(const Feed& feed, GtfsModel& model);
std::string ReadStops(const Feed& feed, GtfsModel& model);
std::string ReadStopTimes(const Feed& feed, GtfsModel& model, Report& report);

// "unknown stop_id "X"" and the like.
std::string UnknownReference(const char* column, std::string_view id);
