#include "Cp1250.h"

#include <gtest/gtest.h>

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(WebCp1250Test, CzechLettersBothWays) {
  // "Hořovice", "Černošice", "Králův Dvůr" as the server holds them.
  const struct {
    const char* cp1250;
    const char8_t* utf8;
  } kCases[] = {
      {"Ho\xF8ovice", u8"Hořovice"},
      {"\xC8" "erno\x9A" "ice", u8"Černošice"},
      {"Kr\xE1" "l\xF9v Dv\xF9r", u8"Králův Dvůr"},
      {"\x80 \x84\x8A\x8E\x9E\xFF", u8"€ „ŠŽž˙"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Cp1250ToUtf8(c.cp1250), Utf8(c.utf8));
    EXPECT_EQ(Utf8ToCp1250(Utf8(c.utf8)), std::string(c.cp1250));
  }
}

TEST(WebCp1250Test, EveryByteComesBackUnchanged) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string utf8 = Cp1250ToUtf8(all);
  // The five unused bytes stand for the control characters of their number.
  EXPECT_NE(utf8.find("\xC2\x81"), std::string::npos);
  EXPECT_EQ(Utf8ToCp1250(utf8), all);
}

TEST(WebCp1250Test, TextWindows1250CannotWriteHasNoBytes) {
  EXPECT_EQ(Utf8ToCp1250(Utf8(u8"Kraków")), std::string("Krak\xF3w"));
  EXPECT_EQ(Utf8ToCp1250(Utf8(u8"Москва")), std::nullopt);
  EXPECT_EQ(Utf8ToCp1250(Utf8(u8"Praha 🚆")), std::nullopt);
  EXPECT_EQ(Utf8ToCp1250("\xC2\x85"), std::nullopt);     // U+0085; the byte 0x85 is "…"
  EXPECT_EQ(Utf8ToCp1250("Ho\xF8ovice"), std::nullopt);  // no UTF-8
  EXPECT_EQ(Utf8ToCp1250("Ho\xC5"), std::nullopt);       // cut short
}

}  // namespace
