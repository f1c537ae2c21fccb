#include "Cp1250.h"

#include <gtest/gtest.h>

namespace dotaznik {

namespace {

// The table itself is the text library's, checked there against ICU; these
// are the adapter's ways with QString.
TEST(ClientCp1250, EveryByteSurvivesTheWayToTextAndBack) {
  QByteArray bytes;
  for (int byte = 0; byte < 256; ++byte) {
    bytes.append(static_cast<char>(byte));
  }
  EXPECT_EQ(ToCp1250(FromCp1250(bytes)), bytes);
}

TEST(ClientCp1250, CzechStationNames) {
  EXPECT_EQ(FromCp1250("P\xF8\xED\x62ram"), QStringLiteral("Příbram"));
  EXPECT_EQ(ToCp1250(QStringLiteral("Králův Dvůr")), QByteArray("Kr\xE1l\xF9v Dv\xF9r"));
  EXPECT_EQ(ToCp1250(QStringLiteral("Řevnice Černošice Ž")), QByteArray("\xD8\x65vnice \xC8\x65rno\x9Aice \x8E"));
}

TEST(ClientCp1250, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(ToCp1250(QStringLiteral("a日b")), QByteArray("a?b"));
  // One for each UTF-16 unit: a character beyond U+FFFF takes two.
  EXPECT_EQ(ToCp1250(QStringLiteral("a🚆b")), QByteArray("a??b"));
}

}  // namespace

}  // namespace dotaznik
