/*
 * Tests DecodeUtf8, IsUtf8 and AppendUtf8. DecodeUtf8 reads one character at a byte offset and
 * returns its code and byte length, or nothing when the sequence there is ill-formed. The tests
 * check the bounds of each encoded length and every kind of ill-formed sequence. They also compare
 * every three-byte input with ICU's U8_NEXT and round-trip every scalar value through AppendUtf8.
 */
#include "common/text/Utf8.h"

#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <string>

namespace trasomat {

namespace {

TEST(Utf8Test, DecodesEachLengthUpToItsBounds) {
  const struct {
    std::string bytes;
    char32_t code;
  } cases[] = {
      {"A", U'A'},
      {std::string(1, '\0'), 0},
      {"\xC2\x80", 0x80},
      {"\xDF\xBF", 0x7FF},
      {"\xE0\xA0\x80", 0x800},
      {"\xED\x9F\xBF", 0xD7FF},  // just below the surrogates
      {"\xEE\x80\x80", 0xE000},  // just above them
      {"\xEF\xBF\xBF", 0xFFFF},
      {"\xF0\x90\x80\x80", 0x10000},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF},
  };
  for (const auto& c : cases) {
    // The trailing 'x' checks that the reported length covers only the character's own bytes and
    // does not run to the end of the string.
    const std::optional<Utf8Character> character = DecodeUtf8(c.bytes + "x", 0);
    ASSERT_TRUE(character.has_value()) << std::hex << static_cast<uint32_t>(c.code);
    EXPECT_EQ(character->code, c.code);
    EXPECT_EQ(character->length, c.bytes.size());
  }
  // Decoding starts at the given offset, so byte 1 here begins the two-byte sequence C5 99.
  EXPECT_EQ(DecodeUtf8("a\xC5\x99", 1)->code, U'ř');
}

TEST(Utf8Test, RefusesEveryIllFormedSequence) {
  const struct {
    std::string bytes;
    const char* what;
  } cases[] = {
      {"\x80", "a stray continuation byte"},
      {"\xBF", "a stray continuation byte"},
      {"\xC0\x80", "an overlong NUL"},
      {"\xC1\xBF", "an overlong U+007F"},
      {"\xE0\x80\x80", "an overlong NUL"},
      {"\xE0\x9F\xBF", "an overlong U+07FF"},
      {"\xF0\x80\x80\x80", "an overlong NUL"},
      {"\xF0\x8F\xBF\xBF", "an overlong U+FFFF"},
      {"\xED\xA0\x80", "the first surrogate"},
      {"\xED\xBF\xBF", "the last surrogate"},
      {"\xF4\x90\x80\x80", "U+110000"},
      {"\xF5\x80\x80\x80", "beyond U+10FFFF"},
      {"\xF8\x88\x80\x80\x80", "a five-byte form"},
      {"\xFF", "no lead byte"},
      {"\xC3", "a two-byte sequence cut off"},
      {"\xE2\x82", "a three-byte sequence cut off"},
      {"\xF0\x9F\x98", "a four-byte sequence cut off"},
      {"\xE2\x82x", "a three-byte sequence broken by a character"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(DecodeUtf8(c.bytes, 0).has_value()) << c.what;
    // Surrounding the bytes with ASCII checks that IsUtf8 refuses a bad sequence anywhere in a
    // string, not only at its start.
    EXPECT_FALSE(IsUtf8("a" + c.bytes + "b")) << c.what;
  }
  EXPECT_TRUE(IsUtf8(std::string("a\xC5\x99") + "b\xF0\x9F\x9A\x8B"));
  EXPECT_TRUE(IsUtf8(""));
}

// ICU's reading of UTF-8 is the reference: every sequence of up to three bytes,
// and four-byte ones at the edges of each continuation byte's range.
TEST(Utf8Test, AcceptsExactlyWhatIcuAccepts) {
  const auto agree = [](const uint8_t* bytes, int32_t length) {
    int32_t next = 0;
    UChar32 icu = 0;
    // U8_NEXT advances next past the sequence and sets icu negative for an ill-formed one. The two
    // decoders agree when both refuse, or when both give the same code and length.
    U8_NEXT(bytes, next, length, icu);
    const std::optional<Utf8Character> ours = DecodeUtf8({reinterpret_cast<const char*>(bytes), size_t(length)}, 0);
    if (icu < 0) return !ours.has_value();
    return ours.has_value() && ours->code == char32_t(icu) && ours->length == size_t(next);
  };
  int disagreements = 0;
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      for (int third = 0; third < 256; ++third) {
        const uint8_t bytes[] = {uint8_t(first), uint8_t(second), uint8_t(third)};
        if (!agree(bytes, 3)) ++disagreements;
      }
    }
  }
  // Trying every three-byte input costs 256^3, or 16,777,216, calls. For four bytes only lead
  // bytes F0 to FF are tried, with later bytes taken from around the range boundaries 80, 8F, 90,
  // 9F, A0 and BF.
  const uint8_t edges[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
  for (int first = 0xF0; first < 256; ++first) {
    for (uint8_t second : edges) {
      for (uint8_t third : edges) {
        for (uint8_t fourth : edges) {
          const uint8_t bytes[] = {uint8_t(first), second, third, fourth};
          if (!agree(bytes, 4)) ++disagreements;
        }
      }
    }
  }
  EXPECT_EQ(disagreements, 0);
}

TEST(Utf8Test, EveryCharacterIsReadBackAsWritten) {
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    // Jumping from 0xD800 to 0xE000 skips the 2048 surrogates, which AppendUtf8 writes as U+FFFD
    // instead.
    if (code == 0xD800) code = 0xE000;  // the surrogates are no characters
    std::string bytes;
    AppendUtf8(bytes, code);
    const std::optional<Utf8Character> character = DecodeUtf8(bytes, 0);
    ASSERT_TRUE(character.has_value()) << std::hex << static_cast<uint32_t>(code);
    ASSERT_EQ(character->code, code);
    ASSERT_EQ(character->length, bytes.size());
  }
}

TEST(Utf8Test, WritesTheReplacementCharacterForNoCharacter) {
  // Both ends of the surrogate range and the first value past U+10FFFF are each written as EF BF
  // BD.
  for (char32_t code : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
    std::string bytes;
    AppendUtf8(bytes, code);
    EXPECT_EQ(bytes, "\xEF\xBF\xBD") << std::hex << static_cast<uint32_t>(code);
  }
}

}  // namespace

}  // namespace trasomat
