#include "common/text/Cp1250Transliterator.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <string>

#include "Utf8Literal.h"
#include "common/text/Utf8.h"

namespace trasomat {

namespace {

// The test file is compiled as Windows-1250: narrow literals are the expected
// bytes, u8 literals the UTF-8 that comes in.

TEST(Cp1250TransliteratorTest, WritesWhatWindows1250LacksInLatinLetters) {
  const struct {
    std::string utf8;
    std::string cp1250;
  } cases[] = {
      {Utf8(u8"Hlavní nádraží, Příbram"), "Hlavní nádraží, Příbram"},
      {Utf8(u8"Straße „Łódź“ – €"), "Straße „Łódź“ – €"},
      {Utf8(u8"Øresund Ærø"), "Oresund AEro"},
      {Utf8(u8"Crème brûlée"), "Creme brulée"},
      {Utf8(u8"Москва, Жуков"), "Moskva, Žukov"},
      {Utf8(u8"Αθήνα"), "Athena"},
      {Utf8(u8"東京駅"), "dong jing yi"},
      {Utf8(u8"tram 🚋 stop"), "tram U+1F68B stop"},
      {"e\xCC\x81 s\xCC\x8C", "é š"},      // letters and combining accents, composed
      {"Ko\xC2\xADruna", "Koruna"},        // a soft hyphen
      {" A\tB\r\n\xC2\xA0.", " A B   ."},  // white space, a no-break space among it
      {std::string("nul\0byte", 8), "nul byte"},
      {"Caf\xE9", "Café"},  // Latin-1, not UTF-8
  };
  Cp1250Transliterator transliterator;
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp1250(c.utf8, transliterator), c.cp1250) << c.utf8;
  }
  const TransliterationCounts& counts = transliterator.GetCounts();
  EXPECT_EQ(counts.transliterated, 3u + 2u + 11u + 5u + 3u + 1u);
  EXPECT_EQ(counts.codes, 1u);
  EXPECT_EQ(counts.notUtf8, 1u);
}

// An overlong form or a surrogate is no character: its bytes are Latin-1.
TEST(Cp1250TransliteratorTest, ReadsOverlongFormsAndSurrogatesAsLatin1) {
  Cp1250Transliterator transliterator;
  EXPECT_EQ(Utf8ToCp1250("\xC0\x80.", transliterator), "A .");       // À and a control character
  EXPECT_EQ(Utf8ToCp1250("\xED\xA0\x80.", transliterator), "í  .");  // í, a no-break space, a control
  EXPECT_EQ(transliterator.GetCounts().notUtf8, 5u);
}

// Whatever a text holds, every character comes out as something readable:
// never dropped, never a question mark, never a control byte.
TEST(Cp1250TransliteratorTest, NeverWritesAQuestionMarkOrNothing) {
  const struct {
    char32_t first, last;
  } blocks[] = {{0xA1, 0x24F},    {0x370, 0x3FF},   {0x400, 0x4FF},   {0x530, 0x58F},   {0x5D0, 0x5EA},
                {0x620, 0x64A},   {0x900, 0x97F},   {0xE01, 0xE2E},   {0x1E00, 0x1EFF}, {0x2010, 0x205E},
                {0x20A0, 0x20C0}, {0x3041, 0x30FF}, {0x4E00, 0x4FFF}, {0xAC00, 0xAD00}, {0x1F300, 0x1F6FF}};
  Cp1250Transliterator transliterator;
  for (const auto& block : blocks) {
    for (char32_t character = block.first; character <= block.last; ++character) {
      if (!U_IS_UNICODE_CHAR(character) || u_charType(static_cast<UChar32>(character)) == U_FORMAT_CHAR) continue;
      std::string text = "a";
      AppendUtf8(text, character);
      text += "b";
      const std::string converted = Utf8ToCp1250(text, transliterator);
      ASSERT_GT(converted.size(), 2u) << std::hex << static_cast<uint32_t>(character);
      EXPECT_EQ(converted.find('?'), std::string::npos) << std::hex << static_cast<uint32_t>(character);
      for (char byte : converted) {
        EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << std::hex << static_cast<uint32_t>(character);
      }
    }
  }
}

}  // namespace

}  // namespace trasomat
