/*
 * Checks Summarize: departure is the first stop's departure text and arrival the last stop's
 * arrival, changes counts the rides after the first, and minutes measures travel time forward
 * across midnight, staying empty when a time is missing or there is no ride. The ClockMinutes
 * checks are repeated here as well.
 */
#include "JourneySummary.h"

#include <gtest/gtest.h>

namespace {

// A two-stop ride from A to B; either time stays absent when nullopt is passed.
Ride MakeRide(std::optional<std::string> departure, std::optional<std::string> arrival) {
  return {"L", {{"A", std::nullopt, std::move(departure)}, {"B", std::move(arrival), std::nullopt}}, {}};
}

TEST(JourneySummaryTest, TravelTimeRunsForwardOverMidnight) {
  const struct {
    const char* name;
    Journey journey;
    std::string departure;
    std::string arrival;
    int changes;
    std::optional<int> minutes;
  } kCases[] = {
      {"one ride", {{MakeRide("07:33", "08:51")}}, "07:33", "08:51", 0, 78},
      {"a change", {{MakeRide("07:33", "07:41"), MakeRide("07:50", "08:20")}}, "07:33", "08:20", 1, 47},
      {"past midnight", {{MakeRide("23:50", "00:20")}}, "23:50", "00:20", 0, 30},
      {"hours past 24", {{MakeRide("23:50", "24:30"), MakeRide("00:40", "01:00")}}, "23:50", "01:00", 1, 70},
      {"a time missing", {{MakeRide("07:33", std::nullopt)}}, "07:33", "", 0, std::nullopt},
      {"no ride", {}, "", "", 0, std::nullopt},
  };
  // "past midnight" counts 23:50 to 00:20 as 30 minutes rather than a negative span, and "hours
  // past 24" gives 70 because 24:30 is 0:30 of the next day and the trip ends at 01:00.
  for (const auto& c : kCases) {
    const JourneySummary summary = Summarize(c.journey);
    EXPECT_EQ(summary.departure, c.departure) << c.name;
    EXPECT_EQ(summary.arrival, c.arrival) << c.name;
    EXPECT_EQ(summary.changes, c.changes) << c.name;
    EXPECT_EQ(summary.minutes, c.minutes) << c.name;
  }
}

TEST(JourneySummaryTest, ClockMinutes) {
  EXPECT_EQ(ClockMinutes("07:05"), 425);
  EXPECT_EQ(ClockMinutes("7:05"), 425);
  EXPECT_EQ(ClockMinutes("24:30"), 1470);
  for (const char* bad : {"", "7", "7:5", "7:60", "48:00", "-1:30", "+7:05", "07:05 ", "a:bc", "123:00"}) {
    EXPECT_EQ(ClockMinutes(bad), std::nullopt) << bad;
  }
}

}  // namespace
