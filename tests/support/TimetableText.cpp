#include "TimetableText.h"

#include <gtest/gtest.h>

#include "search/FindJourney.h"

void LoadTimetableText(Timetable& timetable, std::string_view text) {
  TemporaryFile file(text);
  std::string error = timetable.Load(file.Path());
  ASSERT_EQ(error, "");
}

std::string DescribeRides(const Timetable& timetable, const Ride* rides, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += timetable.GetLineName(rides[i].line) + ": " + timetable.GetStationName(rides[i].boarding) +
            " -> " + timetable.GetStationName(rides[i].alighting) + "\n";
  }
  return text;
}
