#include <gtest/gtest.h>

#include "TimetableText.h"
#include "search/TimeToDestination.h"

namespace {

// A to B takes 10 minutes on line 1 but 5 on line 2; B to C takes 18 after
// a stop of 2 minutes at B.
constexpr const char* kLines =
    "<Linka cislo=\"1\">\n"
    "<Stanice odjezd=\"8:00\">A</Stanice>\n"
    "<Stanice prijezd=\"8:10\" odjezd=\"8:12\">B</Stanice>\n"
    "<Stanice prijezd=\"8:30\">C</Stanice>\n"
    "<Linka cislo=\"2\">\n"
    "<Stanice odjezd=\"9:00\">A</Stanice>\n"
    "<Stanice prijezd=\"9:05\">B</Stanice>\n";

TEST(TimeToDestination, LeastRideTimesCountedUpToTheLimit) {
  Timetable timetable;
  LoadTimetableText(timetable, kLines);
  int32_t a = timetable.FindStation("A"), b = timetable.FindStation("B"), c = timetable.FindStation("C");
  const struct {
    int32_t limit;
    int32_t a, b, c;
  } cases[] = {
      {60, 23, 18, 0},
      {20, 20, 18, 0},  // A lies beyond the limit
      {0, 0, 0, 0},     // reached in the minute of departure: nothing to count
  };
  for (const auto& k : cases) {
    TimeToDestination toC;
    toC.Prepare(timetable.GetStationCount());
    EXPECT_EQ(toC.Minutes(a), 0);  // nothing known before counting
    toC.Compute(timetable.GetRoutes(), c, k.limit);
    EXPECT_EQ(toC.Minutes(a), k.a) << "limit " << k.limit;
    EXPECT_EQ(toC.Minutes(b), k.b) << "limit " << k.limit;
    EXPECT_EQ(toC.Minutes(c), k.c) << "limit " << k.limit;
  }
}

TEST(TimeToDestination, NextSearchToTheSameDestinationTakesTheCountAgain) {
  Timetable timetable;
  LoadTimetableText(timetable, kLines);
  int32_t a = timetable.FindStation("A"), c = timetable.FindStation("C");
  TimeToDestination toC;
  toC.Prepare(timetable.GetStationCount());
  toC.Compute(timetable.GetRoutes(), c, 60);
  toC.Prepare(timetable.GetStationCount());
  EXPECT_EQ(toC.Minutes(a), 0);
  toC.Compute(timetable.GetRoutes(), c, 20);  // counted as far before: still true, and more
  EXPECT_EQ(toC.Minutes(a), 23);
  toC.Compute(timetable.GetRoutes(), a, 60);  // another destination is counted anew
  EXPECT_EQ(toC.Minutes(c), 60);
}

}  // namespace
