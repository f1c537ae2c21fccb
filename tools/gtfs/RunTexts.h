#pragma once

#include <string>
#include <vector>

#include "gtfs/GtfsModel.h"
#include "gtfs/Runs.h"
#include "gtfs/TextConverter.h"

namespace trasomat::gtfs {

// The route as riders know it: route_short_name, or route_long_name for a
// route without one, or at last route_id; converted for `use`, the line
// number by default, of which it is the first part.
std::string RouteLabel(const Route& route, TextConverter& text, TextUse use = TextUse::kLineNumber);

// Line numbers in the order of `runs`, every one different: the route's
// label, a blank and the trip_short_name ("Os 7401"), or for trips without
// one a counter of the route's runs by departure ("M15 3"); a number that
// would repeat (a frequencies.txt trip's runs) gets "/2", "/3" behind it.
std::vector<std::string> NumberRuns(const GtfsModel& model, const std::vector<Run>& runs, TextConverter& text);

// The notes a passenger wants under a run: the route's long name when the
// line number does not already show it, "směr" and the trip_headsign, and the
// agency's name when the runs are of several agencies.
class RunNotes {
 public:
  RunNotes(const GtfsModel& model, const std::vector<Run>& runs, TextConverter& text);
  std::vector<std::string> For(const Run& run) const;

 private:
  const GtfsModel& model_;
  TextConverter& text_;
  struct RouteNotes {
    std::string longName;  // empty when the line number shows it
    std::string agency;    // empty unless the runs are of several agencies
  };
  std::vector<RouteNotes> routeNotes_;  // by route
  std::string towards_;
};

}  // namespace trasomat::gtfs
