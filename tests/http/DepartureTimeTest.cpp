/*
 * Tests ReadDepartureTime through a wrapper that returns an optional minute, on values it must
 * read and on values it must refuse.
 */
#include "http/DepartureTime.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace trasomat {

namespace {

std::optional<int32_t> Read(const char* value) {
  int32_t minute = 0;
  if (!ReadDepartureTime(value, minute)) return std::nullopt;
  return minute;
}

TEST(DepartureTimeTest, ReadsTheFourForms) {
  // Minutes count from midnight: "12:30" gives 12*60+30 = 750, "12:75" gives 795 and "-1:30" gives
  // -60+30 = -30; an hour too large for int32_t is expected to give its maximum.
  const std::pair<const char*, int32_t> cases[] = {
      {"12:30", 750}, {"12%3A30", 750}, {"12h30", 750},  {"1230", 750},
      {"0730", 450},  {"7:05", 425},    {" 7: 5", 425},  {"7:05 odpoledne", 425},
      {"12:75", 795}, {"24:00", 1440},  {"24:01", 1441}, {"-1:30", -30},
      {"+930", 570},  {"1 23", 83},     {"7 30", 450},   {"99999999999:00", std::numeric_limits<int32_t>::max()},
  };
  for (const auto& [value, minute] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(Read(value), minute);
  }
}

TEST(DepartureTimeTest, RefusesWhatNoFormYieldsBothNumbersFrom) {
  for (const char* value : {"730", "12%3a30", "12H30", "12 :30", "12:", ":30", "abc", "", "12.30", "12345"}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(Read(value), std::nullopt);
  }
}

}  // namespace

}  // namespace trasomat
