/*
 * Checks that StampLogLine puts the local time of a Unix time, as "YYYY-MM-DD HH:MM:SS: ", in
 * front of the text. SetUp sets TZ and calls tzset, so the expected times do not depend on the
 * machine's zone.
 */
#include "shell/LogStamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace trasomat {

namespace {

class LogStampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC0", 1);
    tzset();
  }
};

TEST_F(LogStampTest, PutsLocalTimeBeforeText) {
  // 2024-03-05 07:08:09 UTC
  EXPECT_EQ(StampLogLine("1 - Navázáno spojení.", 1709622489), "2024-03-05 07:08:09: 1 - Navázáno spojení.");
}

TEST_F(LogStampTest, EmptyTextLeavesOnlyTheStamp) { EXPECT_EQ(StampLogLine("", 0), "1970-01-01 00:00:00: "); }

TEST_F(LogStampTest, UsesTheLocalTimeZone) {
  // In POSIX notation "CET-1" is one hour east of UTC, so 07:08:09 UTC is stamped 08:08:09.
  setenv("TZ", "CET-1", 1);
  tzset();
  EXPECT_EQ(StampLogLine("x", 1709622489), "2024-03-05 08:08:09: x");
}

TEST_F(LogStampTest, KeepsTextBytesAndInnerLineEnds) {
  // The explicit length of 6 keeps the embedded NUL. The result is the 21-byte stamp plus those 6
  // bytes, 27 in all.
  EXPECT_EQ(StampLogLine(std::string_view("a\r\nb\0c", 6), 59), std::string("1970-01-01 00:00:59: a\r\nb\0c", 27));
}

}  // namespace

}  // namespace trasomat
