#pragma once

#include <string>

#include "gtfs/ConvertOptions.h"
#include "gtfs/Report.h"

// Converts the feed to a timetable file of the runs on the date. Warnings
// and the summary go to `report`; returns an error text naming the file and
// row of a broken feed, empty on success.
std::string ConvertFeed(const ConvertOptions& options, Report& report);
