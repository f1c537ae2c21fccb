/*
 * Builds the sample change-time text and turns a "+changes" network name back into its plain name.
 * The loader uses both together when it loads a network with change times.
 */
#include "SampleChangeTimes.h"

namespace trasomat {

std::string SampleChangeTimes(const Timetable& timetable) {
  std::string lines = "<Prestup minut=\"2\"/>\n";
  // Stations 0, 3, 6 and 9 get 0, 3, 6 and 2 minutes.
  for (StationIndex station{0}; station.value < timetable.GetStationCount(); station.value += 3) {
    lines += "<Prestup minut=\"" + std::to_string(station.value % 7) + "\">" + timetable.GetStationName(station) +
             "</Prestup>\n";
  }
  return lines;
}

std::optional<std::string> NetworkGivenChangeTimes(std::string_view name) {
  constexpr std::string_view kWithChanges = "+changes";
  if (!name.ends_with(kWithChanges)) return std::nullopt;
  return std::string(name.substr(0, name.size() - kWithChanges.size()));
}

}  // namespace trasomat
