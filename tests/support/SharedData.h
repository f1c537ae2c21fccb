#pragma once

#include <string>
#include <vector>

#include "timetable/Timetable.h"

// A real network from the shared data folder beside the project
// (../shared/data/NAME.xml.gz and NAME.queries.tsv), loaded once per process.
struct SharedDataSet {
  struct Query {
    int32_t from;
    int32_t to;
    MinuteOfDay departure;
  };

  Timetable timetable;
  std::vector<Query> queries;

  // Null when the data set is not there.
  static const SharedDataSet* Load(const std::string& name);
};
