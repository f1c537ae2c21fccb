/*
 * Checks how counts are written into messages: digits are grouped by threes with commas, and the
 * count chooses a singular or plural phrase, with an optional tail appended.
 */
#include "gtfs/MessageCounts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace trasomat::gtfs {

namespace {

TEST(MessageCounts, GroupsDigitsByThree) {
  const struct {
    uint64_t count;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {12345, "12,345"},
      {123456, "123,456"},
      {1234567, "1,234,567"},
      {std::numeric_limits<uint64_t>::max(), "18,446,744,073,709,551,615"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatCount(c.count), c.text) << c.count;
}

TEST(MessageCounts, OneTakesTheSingularAndEveryOtherCountThePlural) {
  const CountedWords skipped{"trip skipped", "trips skipped", ": times go backwards"};
  // Zero takes the plural; only 1 takes the singular, and the third word follows the phrase with
  // no space added.
  EXPECT_EQ(Count(0, skipped), "0 trips skipped: times go backwards");
  EXPECT_EQ(Count(1, skipped), "1 trip skipped: times go backwards");
  EXPECT_EQ(Count(2, skipped), "2 trips skipped: times go backwards");
  EXPECT_EQ(Count(1001, {"station", "stations"}), "1,001 stations");
}

}  // namespace

}  // namespace trasomat::gtfs
