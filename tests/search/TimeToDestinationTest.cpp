#include <gtest/gtest.h>

#include "TimetableText.h"
#include "search/TimeToDestination.h"

namespace trasomat {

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
  IndexedTimetable indexed;
  LoadTimetableText(indexed, kLines);
  const Timetable& timetable = indexed.timetable;
  StationIndex a = Station(timetable, "A"), b = Station(timetable, "B"), c = Station(timetable, "C");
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
    EXPECT_EQ(toC.GetMinutes(a), 0);  // nothing known before counting
    toC.Compute(indexed.routes, c, k.limit);
    EXPECT_EQ(toC.GetMinutes(a), k.a) << "limit " << k.limit;
    EXPECT_EQ(toC.GetMinutes(b), k.b) << "limit " << k.limit;
    EXPECT_EQ(toC.GetMinutes(c), k.c) << "limit " << k.limit;
  }
}

TEST(TimeToDestination, NextSearchToTheSameDestinationTakesTheCountAgain) {
  IndexedTimetable indexed;
  LoadTimetableText(indexed, kLines);
  const Timetable& timetable = indexed.timetable;
  StationIndex a = Station(timetable, "A"), c = Station(timetable, "C");
  TimeToDestination toC;
  toC.Prepare(timetable.GetStationCount());
  toC.Compute(indexed.routes, c, 60);
  toC.Prepare(timetable.GetStationCount());
  EXPECT_EQ(toC.GetMinutes(a), 0);
  toC.Compute(indexed.routes, c, 20);  // counted as far before: still true, and more
  EXPECT_EQ(toC.GetMinutes(a), 23);
  toC.Compute(indexed.routes, a, 60);  // another destination is counted anew
  EXPECT_EQ(toC.GetMinutes(c), 60);
}

}  // namespace

}  // namespace trasomat
