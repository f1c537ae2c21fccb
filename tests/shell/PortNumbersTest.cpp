#include "shell/PortNumbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(PortNumbersTest, PortFieldTextIsReadLikeStrtolWithItsOwnRules) {
  const struct {
    std::string text;
    std::optional<int> port;
  } cases[] = {
      {"8080", 8080},
      {"  8080  ", 8080},
      {"\t8080\t", 8080},
      {"-5", -5},
      {"+7", 7},
      {"0", 0},
      {" 0 ", 0},
      {"000", 0},
      {"65536", 65536},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"80a", std::nullopt},
      {"80 a", std::nullopt},
      {"a80", std::nullopt},
      {"-0", std::nullopt},   // 0, but not written as the digit 0 first
      {"-", std::nullopt},
      {"0x10", std::nullopt},
      {"8 0", std::nullopt},
      {"80\n", std::nullopt},
      // Only the first 31 characters are read.
      {std::string(29, ' ') + "12" + "x", 12},
      {std::string(30, ' ') + "12", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParsePortText(c.text), c.port) << '"' << c.text << '"';
  }
}

TEST(PortNumbersTest, LeadingIntegerReadsLikeAtoi) {
  const struct {
    std::string text;
    int value;
  } cases[] = {
      {"8080 x", 8080}, {" \t\n81x", 81}, {"-5", -5}, {"+6", 6}, {"", 0},
      {"x1", 0},        {"- 1", 0},       {"0012", 12}, {"99999999999", 2147483647},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeadingInteger(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
