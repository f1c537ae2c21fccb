/*
 * Checks that AppendClockTime writes a MinuteOfDay byte for byte as snprintf with "%02d:%02d" of
 * time / 60 and time % 60 would. This includes times past midnight, negative times and the int32
 * extremes.
 */
#include "documents/ClockTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace trasomat {

namespace {

std::string Formatted(MinuteOfDay time) {
  ResponseBuffer buffer;
  // Each call starts from a freshly reset buffer, so the result holds only the one formatted time.
  buffer.Reset(ResponseBuffer::kDocumentGrowthStep);
  AppendClockTime(buffer, time);
  return {buffer.Data(), buffer.GetSize()};
}

// The bytes of the C library's "%02d:%02d", for every kind of stored time.
TEST(ClockTime, WritesWhatPrintfWrites) {
  const MinuteOfDay times[] = {0,
                               5,
                               59,
                               60,
                               425,
                               599,
                               600,
                               1439,
                               1440,
                               1470,
                               5999,
                               6000,
                               6059,
                               599999,
                               -1,
                               -59,
                               -60,
                               -61,
                               -600,
                               -601,
                               std::numeric_limits<int32_t>::max(),
                               std::numeric_limits<int32_t>::min()};
  for (MinuteOfDay time : times) {
    char expected[32];
    // C division truncates toward zero, so -61 gives -1 and -1, printed "-1:-1". Hours are not
    // capped at 24, so 6000 prints "100:00".
    std::snprintf(expected, sizeof expected, "%02d:%02d", time / 60, time % 60);
    EXPECT_EQ(Formatted(time), expected) << time;
  }
  EXPECT_EQ(Formatted(425), "07:05");
  // 1470 minutes is 24 h 30 min, so a time on the next day keeps counting hours past 24.
  EXPECT_EQ(Formatted(1470), "24:30");
}

}  // namespace

}  // namespace trasomat
