#include "common/text/Cp1250.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <memory>
#include <string>

#include "Utf8Literal.h"

namespace trasomat {

namespace {

// The test file is compiled as Windows-1250: narrow literals are the server's
// bytes, u8 literals the UTF-8 that people read.

std::string AllBytes() {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  return all;
}

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// ICU's windows-1250, without fallbacks: each conversion must give one
// character or one byte, or the callback stops it.
class IcuWindows1250 {
 public:
  IcuWindows1250() {
    UErrorCode status = U_ZERO_ERROR;
    converter_.reset(ucnv_open("windows-1250", &status));
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    ucnv_setToUCallBack(converter_.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter_.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  }

  std::optional<char32_t> Character(char byte) {
    UChar character[2] = {};
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter_.get());
    const int32_t length = ucnv_toUChars(converter_.get(), character, 2, &byte, 1, &status);
    if (U_FAILURE(status) || length != 1) return std::nullopt;
    return character[0];
  }

  std::optional<char> Byte(char16_t character) {
    char bytes[4] = {};
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter_.get());
    const UChar source[1] = {character};
    const int32_t length = ucnv_fromUChars(converter_.get(), bytes, 4, source, 1, &status);
    if (U_FAILURE(status) || length != 1) return std::nullopt;
    return bytes[0];
  }

 private:
  std::unique_ptr<UConverter, ConverterCloser> converter_;
};

TEST(Cp1250Test, TableIsIcusWindows1250BothWays) {
  IcuWindows1250 icu;
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(Cp1250Character(static_cast<char>(byte)), icu.Character(static_cast<char>(byte))) << "byte " << byte;
  }
  // Every character of the Basic Multilingual Plane, which holds all of the
  // code page's: the same byte, or none in both.
  for (char32_t character = 0; character < 0x10000; ++character) {
    if (character >= 0xD800 && character <= 0xDFFF) continue;
    EXPECT_EQ(Cp1250Byte(character), icu.Byte(static_cast<char16_t>(character)))
        << "U+" << std::hex << static_cast<uint32_t>(character);
  }
  EXPECT_EQ(Cp1250Byte(0x1F68B), std::nullopt);
}

TEST(Cp1250Test, FiveBytesAreUnused) {
  std::string unused;
  for (const char byte : AllBytes()) {
    if (IsUnusedCp1250Byte(byte)) unused += byte;
  }
  EXPECT_EQ(unused, "\x81\x83\x88\x90\x98");
}

TEST(Cp1250Test, ConvertsCzechTextBothWays) {
  const struct {
    std::string cp1250;
    std::string utf8;
  } cases[] = {
      {"Nastavení Trasomatu", Utf8(u8"Nastavení Trasomatu")},
      {"Jízdní řády:", Utf8(u8"Jízdní řády:")},
      {"ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY", Utf8(u8"ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY")},
      {"Hořovice, Černošice, Králův Dvůr", Utf8(u8"Hořovice, Černošice, Králův Dvůr")},
      {"€ „quoted“ – ok… ŠŽž˙", Utf8(u8"€ „quoted“ – ok… ŠŽž˙")},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1250ToUtf8(c.cp1250), c.utf8);
    EXPECT_EQ(Utf8ToCp1250(c.utf8, MissingCharacter::kQuestionMark), c.cp1250);
    EXPECT_EQ(Utf8ToCp1250(c.utf8, MissingCharacter::kRefuse).GetValue(), c.cp1250);
  }
}

TEST(Cp1250Test, EveryByteSurvivesTheRoundTrip) {
  const std::string utf8 = Cp1250ToUtf8(AllBytes());
  // The unused bytes stand for the control characters of their number.
  EXPECT_NE(utf8.find("\xC2\x81"), std::string::npos);
  EXPECT_EQ(Utf8ToCp1250(utf8, MissingCharacter::kQuestionMark), AllBytes());
  EXPECT_EQ(Utf8ToCp1250(utf8, MissingCharacter::kRefuse).GetValue(), AllBytes());
}

// Kept out of narrow literals: they are compiled to Windows-1250 too.
const std::string kJapanese = Utf8(u8"a€ß\u65E5b");
const std::string kRussian = Utf8(u8"Москва");
const std::string kTrain = Utf8(u8"Praha \U0001F686");

TEST(Cp1250Test, QuestionMarkForEachMissingCharacterAndEachByteThatIsNoUtf8) {
  const struct {
    std::string utf8;
    std::string cp1250;
  } cases[] = {
      {kJapanese, "a€ß?b"},
      {kRussian, "??????"},
      {kTrain, "Praha ?"},
      {"\xC2\x85", "?"},  // U+0085; the byte 0x85 is "…"
      {"\xC3", "?"},      // cut sequence
      {"\xC3x", "?x"},    // broken sequence: only the lead byte is lost
      {"\xFF", "?"},
      {"a\xC0\x80", "a??"},          // an overlong NUL is no NUL
      {"\xC1\x81", "??"},            // nor is an overlong "A" an "A"
      {"\xE0\x80\xAF", "???"},       // or an overlong "/" a "/"
      {"\xED\xA0\x80", "???"},       // a surrogate
      {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp1250(c.utf8, MissingCharacter::kQuestionMark), c.cp1250) << testing::PrintToString(c.utf8);
  }
}

TEST(Cp1250Test, RefusesTextWithAMissingCharacterOrAByteThatIsNoUtf8) {
  EXPECT_EQ(Utf8ToCp1250(Utf8(u8"Kraków"), MissingCharacter::kRefuse).GetValue(), "Kraków");
  const struct {
    std::string utf8;
    std::string error;
  } cases[] = {
      {kRussian, "byte 0: a character Windows-1250 lacks"},
      {kTrain, "byte 6: a character Windows-1250 lacks"},
      {"\xC2\x85", "byte 0: a character Windows-1250 lacks"},
      {"Ho\xF8ovice", "byte 2: no UTF-8"},   // Windows-1250, not UTF-8
      {"Ho\xC5", "byte 2: no UTF-8"},        // cut short
      {"a\xC0\x80", "byte 1: no UTF-8"},     // overlong
      {"\xED\xA0\x80", "byte 0: no UTF-8"},  // a surrogate
      {"\xF4\x90\x80\x80", "byte 0: no UTF-8"},
  };
  for (const auto& c : cases) {
    const Result<std::string> converted = Utf8ToCp1250(c.utf8, MissingCharacter::kRefuse);
    ASSERT_FALSE(converted.IsOk()) << testing::PrintToString(c.utf8);
    EXPECT_EQ(converted.GetError(), c.error);
  }
}

}  // namespace

}  // namespace trasomat
