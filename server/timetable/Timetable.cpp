/*
 * Finds a station by its exact name through the name index, as a station index.
 */
#include "timetable/Timetable.h"

namespace trasomat {

std::optional<StationIndex> Timetable::FindStation(std::string_view name) const {
  std::optional<int32_t> station = stationIndex_.Find(name, stationNames_);
  if (!station) return std::nullopt;
  return StationIndex{*station};
}

}  // namespace trasomat
