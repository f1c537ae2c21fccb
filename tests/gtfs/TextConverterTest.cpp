#include "gtfs/TextConverter.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "TestFeed.h"

namespace {

std::string Utf8(char32_t character) {
  char bytes[4];
  int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, character);
  return std::string(bytes, static_cast<size_t>(length));
}

TEST(TextConverter, WritesWhatWindows1250LacksInLatinLetters) {
  const struct {
    std::string utf8;
    TextUse use;
    std::string expected;  // UTF-8 of the Windows-1250 result
  } cases[] = {
      {"Hlavní nádraží, Příbram", TextUse::kStationName, "Hlavní nádraží, Příbram"},
      {"Straße „Łódź“ – €", TextUse::kNote, "Straße „Łódź“ – €"},
      {"Øresund Ærø", TextUse::kStationName, "Oresund AEro"},
      {"Crème brûlée", TextUse::kNote, "Creme brulée"},
      {"Москва, Жуков", TextUse::kStationName, "Moskva, Žukov"},
      {"Αθήνα", TextUse::kStationName, "Athena"},
      {"東京駅", TextUse::kStationName, "dong jing yi"},
      {"tram 🚋 stop", TextUse::kNote, "tram U+1F68B stop"},
      {"e\xCC\x81" "cole", TextUse::kNote, "école"},  // e and a combining accent
      {"Ko\xC2\xAD" "runa", TextUse::kNote, "Koruna"},  // a soft hyphen
      {"  A\tB\r\n\n C  ", TextUse::kNote, "A B C"},
      {std::string("nul\0byte", 8), TextUse::kNote, "nul byte"},
      {"Caf\xE9", TextUse::kStationName, "Café"},  // Latin-1, not UTF-8
      {"<Nádraží> & Park+Ride \"U\"", TextUse::kStationName, "‹Nádraží› / Park/Ride \"U\""},
      {"S\"7\" <x> a+b", TextUse::kLineNumber, "S'7' ‹x› a+b"},
      {"x<y & \"z\" +", TextUse::kNote, "x‹y / \"z\" +"},
      {"   ", TextUse::kNote, ""},
  };
  TextConverter converter;
  for (const auto& c : cases) {
    EXPECT_EQ(converter.Convert(c.utf8, c.use), Cp1250(c.expected)) << c.utf8;
  }
  const TextChanges& changes = converter.Changes();
  EXPECT_EQ(changes.transliterated, 3u + 2u + 11u + 5u + 3u + 1u);
  EXPECT_EQ(changes.codes, 1u);
  EXPECT_EQ(changes.notUtf8, 1u);
  EXPECT_EQ(changes.replaced, 4u + 4u + 2u);
}

TEST(TextConverter, CutsTextsTheLoaderWouldNotHold) {
  TextConverter converter;
  EXPECT_EQ(converter.Convert(std::string(5000, 'a'), TextUse::kNote), std::string(TextConverter::kMaxLength, 'a'));
  EXPECT_EQ(converter.Changes().cut, 1u);
}

// Whatever a feed holds, every character comes out as something readable:
// never dropped, never a question mark, never a control byte.
TEST(TextConverter, NeverWritesAQuestionMarkOrNothing) {
  const struct {
    char32_t first, last;
  } blocks[] = {{0xA1, 0x24F},  {0x370, 0x3FF},  {0x400, 0x4FF},     {0x530, 0x58F},   {0x5D0, 0x5EA},
                {0x620, 0x64A}, {0x900, 0x97F},  {0xE01, 0xE2E},     {0x1E00, 0x1EFF}, {0x2010, 0x205E},
                {0x20A0, 0x20C0}, {0x3041, 0x30FF}, {0x4E00, 0x4FFF}, {0xAC00, 0xAD00},  {0x1F300, 0x1F6FF}};
  TextConverter converter;
  for (const auto& block : blocks) {
    for (char32_t character = block.first; character <= block.last; ++character) {
      if (!U_IS_UNICODE_CHAR(character) || u_charType(static_cast<UChar32>(character)) == U_FORMAT_CHAR) continue;
      const std::string converted = converter.Convert("a" + Utf8(character) + "b", TextUse::kStationName);
      ASSERT_GT(converted.size(), 2u) << std::hex << static_cast<uint32_t>(character);
      EXPECT_EQ(converted.find('?'), std::string::npos) << std::hex << static_cast<uint32_t>(character);
      for (char byte : converted) EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << std::hex << static_cast<uint32_t>(character);
    }
  }
}

}  // namespace
