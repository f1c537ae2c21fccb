#pragma once

#include <string>
#include <vector>

#include "search/IndexedTimetable.h"

namespace trasomat {

// A real network from the shared data folder beside the project
// (../shared/data/NAME.xml.gz and NAME.queries.tsv), loaded once per process.
struct SharedDataSet {
  struct Query {
    StationIndex from;
    StationIndex to;
    MinuteOfDay departure;
  };

  IndexedTimetable timetable;
  std::vector<Query> queries;

  // Null when the data set is not there. NAME+changes is the network with
  // change times at its stations.
  static const SharedDataSet* Load(const std::string& name);
};

}  // namespace trasomat
