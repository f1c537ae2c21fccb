#include "SampleChangeTimes.h"

std::string SampleChangeTimes(const Timetable& timetable) {
  std::string lines = "<Prestup minut=\"2\"/>\n";
  for (StationIndex station{0}; station.value < timetable.GetStationCount(); station.value += 3) {
    lines += "<Prestup minut=\"" + std::to_string(station.value % 7) + "\">" + timetable.GetStationName(station) +
             "</Prestup>\n";
  }
  return lines;
}
