/*
 * Checks that LocalMinuteOfDay returns a minute within one day, from 0 through 1439.
 */
#include "common/LocalClock.h"

#include <gtest/gtest.h>

namespace trasomat {

namespace {

TEST(LocalClockTest, LocalMinuteIsATimeOfDay) {
  const int now = LocalMinuteOfDay();
  EXPECT_GE(now, 0);
  EXPECT_LT(now, 24 * 60);
}

}  // namespace

}  // namespace trasomat
