/*
 * Checks how texts are prepared for the timetable file: whitespace is collapsed, characters the
 * file's markup uses are replaced, other letters are transliterated into Windows-1250, over-long
 * texts are cut, and each change is counted.
 */
#include "gtfs/TextConverter.h"

#include <gtest/gtest.h>

#include "TestFeed.h"

namespace trasomat::gtfs {

namespace {

// The transliteration itself is the text library's; these are the timetable
// file's own rules around it.
TEST(TextConverter, WritesTextsTheLoaderReadsAsMeant) {
  const struct {
    std::string utf8;
    TextUse use;
    std::string expected;  // UTF-8 of the Windows-1250 result
  } cases[] = {
      {"Hlavní nádraží, Příbram", TextUse::kStationName, "Hlavní nádraží, Příbram"},
      {"Москва, Жуков", TextUse::kStationName, "Moskva, Žukov"},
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
  const TextChanges changes = converter.GetChanges();
  // The eleven are the Cyrillic letters of Москва and Жуков; the Latin-1 é is counted as not
  // UTF-8.
  EXPECT_EQ(changes.transliteration.transliterated, 11u);
  EXPECT_EQ(changes.transliteration.codes, 0u);
  EXPECT_EQ(changes.transliteration.notUtf8, 1u);
  // There are four replacements each in the station name (<, >, &, +) and in the line number (two
  // quotes, <, >), and two in the note (<, &); notes keep + and quotes, and line numbers keep +.
  EXPECT_EQ(changes.replaced, 4u + 4u + 2u);
}

TEST(TextConverter, CutsTextsTheLoaderWouldNotHold) {
  TextConverter converter;
  // The 5000 characters are cut to kMaxLength, which counts as a single cut.
  EXPECT_EQ(converter.Convert(std::string(5000, 'a'), TextUse::kNote), std::string(TextConverter::kMaxLength, 'a'));
  EXPECT_EQ(converter.GetChanges().cut, 1u);
}

}  // namespace

}  // namespace trasomat::gtfs
