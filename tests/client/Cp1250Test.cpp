#include "Cp1250.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// The character glibc gives for one Windows-1250 byte, or nothing for a byte
// the code page leaves unused.
QString GlibcCharacter(unsigned char byte) {
  iconv_t converter = iconv_open("UTF-8", "CP1250");
  char input[1] = {static_cast<char>(byte)};
  char output[8] = {};
  char* in = input;
  char* out = output;
  size_t inLeft = 1;
  size_t outLeft = sizeof output;
  const bool converted = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
  iconv_close(converter);
  return converted ? QString::fromUtf8(output) : QString();
}

TEST(ClientCp1250, EveryByteSurvivesTheWayToTextAndBack) {
  QByteArray bytes;
  for (int byte = 0; byte < 256; ++byte) {
    bytes.append(static_cast<char>(byte));
  }
  EXPECT_EQ(ToCp1250(FromCp1250(bytes)), bytes);
}

TEST(ClientCp1250, AgreesWithGlibcOnEveryDefinedByte) {
  for (int byte = 1; byte < 256; ++byte) {
    const QString expected = GlibcCharacter(static_cast<unsigned char>(byte));
    if (!expected.isEmpty()) {
      EXPECT_EQ(FromCp1250(QByteArray(1, static_cast<char>(byte))), expected) << "byte " << byte;
    }
  }
}

TEST(ClientCp1250, CzechStationNames) {
  EXPECT_EQ(FromCp1250("P\xF8\xED" "bram"), QStringLiteral("Příbram"));
  EXPECT_EQ(ToCp1250(QStringLiteral("Králův Dvůr")), QByteArray("Kr\xE1l\xF9v Dv\xF9r"));
  EXPECT_EQ(ToCp1250(QStringLiteral("Řevnice Černošice Ž")), QByteArray("\xD8" "evnice \xC8" "erno\x9A" "ice \x8E"));
}

TEST(ClientCp1250, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(ToCp1250(QStringLiteral("a日b")), QByteArray("a?b"));
}

}  // namespace
