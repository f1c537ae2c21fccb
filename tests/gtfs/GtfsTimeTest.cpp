/*
 * Checks the GTFS time and date parsers against tables of inputs: times become seconds past
 * midnight, a blank time becomes a distinct no-time value and a malformed one becomes nothing,
 * minutes are written back with hours past 24 kept, and dates carry their weekday.
 */
#include "gtfs/GtfsTime.h"

#include <gtest/gtest.h>

#include "gtfs/GtfsModel.h"

namespace trasomat::gtfs {

namespace {

TEST(GtfsTime, ReadsHoursMinutesAndSecondsPastMidnight) {
  // "07:05:00" gives 7·3600 + 5·60 = 25500; hours may have one digit but minutes and seconds need
  // two, and 168:00:00 is one second past the latest accepted time.
  const struct {
    const char* text;
    std::optional<int32_t> seconds;
  } cases[] = {
      {"07:05:00", 25500},           {"7:05:09", 25509},
      {"25:10:00", 90600},           {"00:00:00", 0},
      {"167:59:59", kLatestSeconds}, {"", kNoSeconds},
      {"7:5:00", std::nullopt},      {"07:60:00", std::nullopt},
      {"07:05:60", std::nullopt},    {"07:05", std::nullopt},
      {"07:05:00 ", std::nullopt},   {"-1:00:00", std::nullopt},
      {"168:00:00", std::nullopt},   {"1000:00:00", std::nullopt},
      {"x", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseGtfsTime(c.text), c.seconds) << c.text;
}

TEST(GtfsTime, WritesMinutesWithHoursPastMidnightKept) {
  EXPECT_EQ(FormatMinutes(25500), "7:05");
  // 25559 is 425 minutes and 59 seconds; the seconds are dropped, not rounded.
  EXPECT_EQ(FormatMinutes(25559), "7:05");
  EXPECT_EQ(FormatMinutes(90600), "25:10");
  EXPECT_EQ(FormatMinutes(0), "0:00");
}

TEST(GtfsTime, ReadsServiceDatesWithTheirWeekday) {
  EXPECT_EQ(ParseServiceDate("20261014")->weekday, 2);  // a Wednesday
  // Weekdays count from Monday as 0, so this Thursday is 3 and the Sunday below is 6; 20230229
  // fails because 2023 has no leap day.
  EXPECT_EQ(ParseServiceDate("20240229")->weekday, 3);
  EXPECT_EQ(ParseServiceDate("20261018")->weekday, 6);
  for (const char* bad : {"20230229", "2026-10-14", "20261301", "2026101", "202610140"}) {
    EXPECT_FALSE(ParseServiceDate(bad).has_value()) << bad;
  }
}

}  // namespace

}  // namespace trasomat::gtfs
