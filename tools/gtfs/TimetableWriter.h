#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/Result.h"
#include "gtfs/ChangeTimes.h"
#include "gtfs/GtfsModel.h"
#include "gtfs/RunTexts.h"
#include "gtfs/Runs.h"

namespace trasomat::gtfs {

// Everything one timetable file holds, in Windows-1250.
struct TimetableContent {
  const GtfsModel& model;
  const std::vector<Run>& runs;
  const std::vector<std::string>& numbers;       // line number of each run
  const std::vector<std::string>& stationNames;  // by stop: its place's station name
  const RunNotes& notes;
  const ChangeTimes& changeTimes;
  std::string heading;  // the comment at the top
};

// Writes the timetable file: the change times first, <Prestup minut="N"/>
// for the default and <Prestup minut="N">name</Prestup> for each station
// with its own; then one <Linka> block per run with a <Stanice> line
// per stop that carries passengers (the first with its departure only, the
// last with its arrival only, a stop where nobody alights without arrival,
// one where nobody boards without departure, one the vehicle only passes not
// at all) and its <Poznamka> lines; CR LF line ends. The file is
// written beside `path` under another name and renamed when complete, so a
// failure leaves no half-written timetable. Returns how many <Stanice> lines
// it wrote.
Result<uint64_t> WriteTimetable(const std::string& path, const TimetableContent& content);

}  // namespace trasomat::gtfs
