#include "timetable/Cp1250Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The test file is compiled as Windows-1250: narrow literals are the server's
// bytes, u8 literals the UTF-8 that people read.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(Cp1250TextTest, ConvertsCzechTextBothWays) {
  const struct {
    std::string cp1250;
    std::string utf8;
  } cases[] = {
      {"Nastavení Trasomatu", Utf8(u8"Nastavení Trasomatu")},
      {"Jízdní řády:", Utf8(u8"Jízdní řády:")},
      {"ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY", Utf8(u8"ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY")},
      {"€ „quoted“ – ok…", Utf8(u8"€ „quoted“ – ok…")},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1250ToUtf8(c.cp1250), c.utf8);
    EXPECT_EQ(Utf8ToCp1250(c.utf8), c.cp1250);
  }
}

TEST(Cp1250TextTest, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(all)), all);
}

TEST(Cp1250TextTest, WhatTheCodePageCannotHoldBecomesQuestionMark) {
  // Kept out of the assertions, whose text is compiled to Windows-1250 too.
  const std::string withJapanese = Utf8(u8"a€ß\u65E5b");
  const std::string withEmoji = Utf8(u8"\U0001F600");
  EXPECT_EQ(Utf8ToCp1250(withJapanese), "a€ß?b");
  EXPECT_EQ(Utf8ToCp1250(withEmoji), "?");
  EXPECT_EQ(Utf8ToCp1250("\xC3"), "?");           // cut sequence
  EXPECT_EQ(Utf8ToCp1250("\xC3x"), "?x");         // broken sequence: only the lead byte is lost
  EXPECT_EQ(Utf8ToCp1250("\xFF"), "?");
}

}  // namespace
