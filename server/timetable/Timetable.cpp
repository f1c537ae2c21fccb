#include "timetable/Timetable.h"

#include "timetable/TimetableReader.h"

std::string Timetable::Load(const std::string& path) { return TimetableReader(*this, path).Read(); }

int32_t Timetable::FindStation(std::string_view name) const {
  return stationIndex.Find(name, stationNames);
}
