/*
 * Pins the clock helpers: ClockMinutes reads the server's strict times with two-digit minutes and
 * hours past 24 such as 24:30, TypedTime reads the looser forms typed on phones, and FormatClock,
 * DayOf, FormatAskedTime and NextAt map minutes that may fall outside one day onto a clock text, a
 * day offset and the next run of a daily time.
 */
#include "Clock.h"

#include <gtest/gtest.h>

namespace trasomat::web {

namespace {

TEST(ClockTest, ReadsTheServersTimes) {
  EXPECT_EQ(ClockMinutes("07:05"), 425);
  EXPECT_EQ(ClockMinutes("7:05"), 425);
  EXPECT_EQ(ClockMinutes("24:30"), 1470);
  // Each string is refused for wrong digit counts, minutes of 60 or more, a sign, a trailing space
  // or letters; "48:00" shows the hours have an upper bound even though 24:30 passes.
  for (const char* bad : {"", "7", "7:5", "7:60", "48:00", "-1:30", "+7:05", "07:05 ", "a:bc", "123:00"}) {
    EXPECT_EQ(ClockMinutes(bad), std::nullopt) << bad;
  }
}

// TypedTime also takes "." or "," or no separator; with three or four digits the last two are
// minutes, so "705" is 7:05 and "765" fails as minute 65, while one or two digits are whole hours;
// 24:00 is the latest accepted.
TEST(ClockTest, ReadsTimesAsPhonesTypeThem) {
  const struct {
    const char* typed;
    std::optional<int> minute;
  } kCases[] = {
      {"7:05", 425},
      {"07:05", 425},
      {"7.05", 425},
      {"7,05", 425},
      {"705", 425},
      {"0705", 425},
      {"7", 420},
      {"07", 420},
      {"1230", 750},
      {"0", 0},
      {"000", 0},
      {"24:00", 1440},
      {"2400", 1440},
      {"24:01", std::nullopt},
      {"7:5", std::nullopt},
      {"7:65", std::nullopt},
      {"765", std::nullopt},
      {"12345", std::nullopt},
      {"-1:30", std::nullopt},
      {"7:05pm", std::nullopt},
      {"", std::nullopt},
      {":05", std::nullopt},
      {"7 05", std::nullopt},
      {"+705", std::nullopt},
  };
  for (const auto& c : kCases) EXPECT_EQ(TypedTime(c.typed), c.minute) << c.typed;
}

TEST(ClockTest, MinutesOfOtherDays) {
  const struct {
    int minute;
    const char* clock;
    int day;
  } kCases[] = {{0, "0:00", 0},    {425, "7:05", 0},   {1439, "23:59", 0}, {1440, "0:00", 1},
                {1470, "0:30", 1}, {-20, "23:40", -1}, {-1440, "0:00", -1}};
  for (const auto& c : kCases) {
    // DayOf rounds toward minus infinity, so -20 is 23:40 of day -1 and -1440 is 0:00 of day -1,
    // while FormatClock drops the day.
    EXPECT_EQ(FormatClock(c.minute), c.clock) << c.minute;
    EXPECT_EQ(DayOf(c.minute), c.day) << c.minute;
  }
  // The time asked keeps 24:00, the end of its day.
  EXPECT_EQ(FormatAskedTime(0), "0:00");
  EXPECT_EQ(FormatAskedTime(425), "7:05");
  EXPECT_EQ(FormatAskedTime(1440), "24:00");
  // NextAt gives the first minute at or after the second argument with the same time of day as the
  // first: 425 from 426 becomes 425 + 1440 = 1865, and 1430 from -30 (23:30 of the day before)
  // becomes -10.
  EXPECT_EQ(NextAt(425, 400), 425);
  EXPECT_EQ(NextAt(425, 425), 425);
  EXPECT_EQ(NextAt(425, 426), 425 + 1440);
  EXPECT_EQ(NextAt(1470, 1430), 1470);  // 24:30 after 23:50
  EXPECT_EQ(NextAt(10, -30), 10);
  EXPECT_EQ(NextAt(1430, -30), -10);
}

}  // namespace

}  // namespace trasomat::web
