#pragma once

#include <string>
#include <vector>

#include "gtfs/GtfsTime.h"

// What to convert: trasomat-gtfs FEED OUT.xml --date YYYYMMDD [--agency ID...] [--route-type N...]
struct ConvertOptions {
  std::string feedPath;
  std::string outputPath;
  ServiceDate date;
  std::vector<std::string> agencies;  // agency_id values; empty takes every agency
  std::vector<int> routeTypes;        // route_type values; empty takes every type
};

// Reads the command line; on a mistake returns an error text.
std::string ParseArguments(int argc, const char* const* argv, ConvertOptions& options);

extern const char* const kUsage;
