/*
 * Supports tests written against inline timetables. Text is loaded through a temporary file,
 * stations are found by name and queries built from names, and journeys are rendered as text to
 * compare with expected strings.
 */
#include "TimetableText.h"

#include <gtest/gtest.h>

#include "timetable/TimetableLoader.h"

namespace trasomat {

// ASSERT_TRUE returns only from this void function. The caller's test goes on with the timetable
// unchanged, and the file is removed on return.
void LoadTimetableText(Timetable& timetable, std::string_view text) {
  TemporaryFile file(text);
  Result<Timetable> loaded = LoadTimetable(file.Path());
  ASSERT_TRUE(loaded.IsOk()) << loaded.GetError();
  timetable = std::move(loaded).GetValue();
}

void LoadTimetableText(IndexedTimetable& timetable, std::string_view text) {
  TemporaryFile file(text);
  Result<IndexedTimetable> loaded = IndexedTimetable::Load(file.Path());
  ASSERT_TRUE(loaded.IsOk()) << loaded.GetError();
  timetable = std::move(loaded).GetValue();
}

StationIndex Station(const Timetable& timetable, std::string_view name) {
  std::optional<StationIndex> station = timetable.FindStation(name);
  EXPECT_TRUE(station.has_value()) << "no station " << name;
  // After a missing name is recorded as a failure, station 0 lets the test run on.
  return station.value_or(StationIndex{0});
}

JourneyQuery QueryByNames(const Timetable& timetable, std::string_view from, std::string_view to, MinuteOfDay departure,
                          int32_t transfers, const char* via) {
  std::optional<StationIndex> viaStation;
  // The via station is looked up only when one is given, so nullptr adds no failure.
  if (via) viaStation = Station(timetable, via);
  return JourneyQuery{Station(timetable, from), viaStation, Station(timetable, to), departure, transfers};
}

std::string DescribeJourney(const Timetable& timetable, const Journey& journey) {
  std::string text;
  for (const Ride& ride : journey.GetRides()) {
    text += timetable.GetLineName(ride.line) + ": " + timetable.GetStationName(ride.boarding) + " -> " +
            timetable.GetStationName(ride.alighting) + "\n";
  }
  return text;
}

std::string DescribeShownStops(const Journey& journey) {
  std::string text;
  for (const Ride& ride : journey.GetRides()) {
    // Rides over stops 0..3 and 2..5 give "0..3 2..5".
    if (!text.empty()) text += ' ';
    text += std::to_string(ride.boardingStop) + ".." + std::to_string(ride.alightingStop);
  }
  return text;
}

}  // namespace trasomat
