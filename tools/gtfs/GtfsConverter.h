#pragma once

#include "common/Result.h"
#include "gtfs/ConvertOptions.h"
#include "gtfs/Report.h"

namespace trasomat::gtfs {

// Converts the feed to a timetable file of the runs on the date. Warnings
// and the summary go to `report`; a failure names the file and row of a
// broken feed.
Result<void> ConvertFeed(const ConvertOptions& options, Report& report);

}  // namespace trasomat::gtfs
