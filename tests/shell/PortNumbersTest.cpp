/*
 * Checks ParsePortText with a table of cases. Blanks and tabs are allowed around the number, and a
 * sign is allowed before it. There is no port range check, and values outside int are clamped to
 * its limits. Empty text, stray characters, hex, a newline and "-0" give nothing. Only the first
 * 31 characters are read: 29 blanks plus "12" fill them, so the "x" is never seen, while 30 blanks
 * leave room only for "1".
 */
#include "shell/PortNumbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace trasomat {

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
      {"-0", std::nullopt},  // 0, but not written as the digit 0 first
      {"-", std::nullopt},
      {"0x10", std::nullopt},
      {"8 0", std::nullopt},
      {"80\n", std::nullopt},
      // Only the first 31 characters are read.
      {std::string(29, ' ') + "12" + "x", 12},
      {std::string(30, ' ') + "12", 1},
  };
  for (const auto& c : cases) {
    // The text is quoted in the failure message so that cases made of blanks can be told apart.
    EXPECT_EQ(ParsePortText(c.text), c.port) << '"' << c.text << '"';
  }
}

}  // namespace

}  // namespace trasomat
