/*
 * Tests three decimal readers. LeadingInteger reads like atoi but clamps to the int32_t range.
 * ReadDecimal takes a width that bounds the sign and digits but not the blanks it skips, and it
 * advances a position. ParseWhole accepts only a text that is wholly a number within its bounds.
 */
#include "common/text/DecimalNumber.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace trasomat {

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(DecimalNumberTest, LeadingIntegerReadsLikeAtoi) {
  // Eleven nines do not fit in int32_t, so the result clamps to kMax or kMin instead of wrapping.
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
  // For " 930" with width 2, the blank is skipped, "93" is read and the position ends at 3. For
  // "-130" the sign uses one of the two places, giving -1. "+x" fails and leaves the position at
  // 0, and width 0 still reads "12", up to the colon.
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

TEST(DecimalNumberTest, ParseWholeTakesTheWholeTextWithinItsBounds) {
  struct WholeCase {
    const char* text;
    std::optional<int> value;
  };
  // The bounds 0 and 20 are inclusive. "-0" is accepted as 0, but a plus sign, a blank on either
  // side or a trailing letter rejects the text.
  const WholeCase cases[] = {
      {"7", 7},
      {"0", 0},
      {"20", 20},
      {"-0", 0},
      {"21", std::nullopt},
      {"-1", std::nullopt},
      {"", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"5x", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const WholeCase& wholeCase : cases) {
    SCOPED_TRACE(wholeCase.text);
    EXPECT_EQ(ParseWhole<int>(wholeCase.text, 0, 20), wholeCase.value);
  }
  // Without explicit bounds the whole uint32_t range is accepted, and "-1" is refused rather than
  // wrapped.
  EXPECT_EQ(ParseWhole<uint32_t>("4294967295"), 4294967295u);
  EXPECT_EQ(ParseWhole<uint32_t>("-1"), std::nullopt);
}

}  // namespace

}  // namespace trasomat
