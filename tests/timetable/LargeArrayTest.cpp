/*
 * Checks that LargeArray keeps its values through push_back, resize, assign and moves. The arrays
 * hold three million values, and each test compares the contents that result.
 */
#include "timetable/LargeArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace trasomat {

namespace {

// Large enough to move from the heap into mapped memory and to be remapped
// more than once on the way.
constexpr size_t kManyValues = 3'000'000;

TEST(LargeArrayTest, GrowingFromTheHeapIntoMappedMemoryKeepsEveryValue) {
  LargeArray<int32_t> values;
  for (size_t i = 0; i < kManyValues; ++i) values.push_back(static_cast<int32_t>(i * 7));
  ASSERT_EQ(values.size(), kManyValues);
  // ASSERT in the loop stops at the first wrong value and names its index.
  for (size_t i = 0; i < kManyValues; ++i) ASSERT_EQ(values[i], static_cast<int32_t>(i * 7)) << i;
}

TEST(LargeArrayTest, ResizeGivesZeroesAfterTheKeptValuesAndAssignFillsFromTheStart) {
  LargeArray<int64_t> values;
  values.assign(kManyValues, -1);
  // Shrinking to 10 and growing back keeps the ten -1 values and zeroes everything after them.
  values.resize(10);
  values.resize(kManyValues);
  EXPECT_EQ(values[9], -1);
  EXPECT_EQ(values[10], 0);
  EXPECT_EQ(values[kManyValues - 1], 0);

  // assign replaces the whole content with two fives, and the pushes then append: 5 5 1 2 3.
  values.assign(2, 5);
  for (int64_t value : {1, 2, 3}) values.push_back(value);
  EXPECT_EQ(std::vector<int64_t>(values.begin(), values.end()), (std::vector<int64_t>{5, 5, 1, 2, 3}));
}

TEST(LargeArrayTest, MovingHandsOverTheValuesAndLeavesAnEmptyArray) {
  LargeArray<int32_t> values;
  values.resize(kManyValues);
  std::iota(values.begin(), values.end(), 0);
  LargeArray<int32_t> moved(std::move(values));
  EXPECT_TRUE(values.empty());
  LargeArray<int32_t> assigned;
  assigned.push_back(1);
  assigned = std::move(moved);
  ASSERT_EQ(assigned.size(), kManyValues);
  EXPECT_EQ(assigned[kManyValues - 1], static_cast<int32_t>(kManyValues - 1));
  // Span(5, 8) holds 3 = 8 - 5 values.
  EXPECT_EQ(assigned.Span(5, 8).size(), 3u);
}

}  // namespace

}  // namespace trasomat
