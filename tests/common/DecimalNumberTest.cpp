#include "common/text/DecimalNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(DecimalNumberTest, LeadingIntegerReadsLikeAtoi) {
  const std::pair<const char*, int32_t> cases[] = {
      {"5", 5},
      {"  -3x", -3},
      {"+7", 7},
      {"abc", 0},
      {"", 0},
      {"- 3", 0},
      {"\t\n12", 12},
      {"007", 7},
      {"99999999999", kMax},
      {"-99999999999", kMin},
      {"8080 x", 8080},
      {" \t\n81x", 81},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(LeadingInteger(text), value);
  }
}

TEST(DecimalNumberTest, WidthBoundsSignAndDigitsButNotTheSkippedBlanks) {
  struct WidthCase {
    const char* text;
    size_t width;
    bool read;
    int32_t value;
    size_t end;
  };
  const WidthCase cases[] = {
      {"1230", 2, true, 12, 2}, {" 930", 2, true, 93, 3},  {"-130", 2, true, -1, 2},
      {"+x", 2, false, 0, 0},   {"12:30", 0, true, 12, 2},
  };
  for (const WidthCase& widthCase : cases) {
    SCOPED_TRACE(widthCase.text);
    size_t position = 0;
    int32_t value = 0;
    EXPECT_EQ(ReadDecimal(widthCase.text, position, widthCase.width, value), widthCase.read);
    EXPECT_EQ(value, widthCase.value);
    EXPECT_EQ(position, widthCase.end);
  }
}

}  // namespace
