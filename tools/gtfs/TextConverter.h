#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Normalizer2;
class Transliterator;
class UnicodeString;
U_NAMESPACE_END

// Where a text goes in the timetable file; each place has bytes the loader
// (or a request naming it) would read differently from what was meant.
enum class TextUse { kLineNumber, kStationName, kNote };

// What the conversions changed, for the warnings at the end.
struct TextChanges {
  uint64_t transliterated = 0;  // characters Windows-1250 lacks, written in Latin letters
  uint64_t codes = 0;           // characters without any Latin form, written as U+XXXX
  uint64_t notUtf8 = 0;         // bytes that were not UTF-8, read as Latin-1
  uint64_t replaced = 0;        // bytes the loader would misread, replaced
  uint64_t cut = 0;             // texts longer than the loader keeps, cut
};

// Turns the feed's UTF-8 texts into the Windows-1250 bytes of the timetable
// file: characters the code page lacks are transliterated (Ж to Ž, ø to o,
// 東 to dong), never dropped and never a question mark; white space and
// control characters become single blanks; bytes that would end the text
// early for the loader are replaced by look-alikes.
class TextConverter {
 public:
  TextConverter();
  ~TextConverter();
  TextConverter(const TextConverter&) = delete;
  TextConverter& operator=(const TextConverter&) = delete;

  // Empty when the text holds nothing but white space.
  std::string Convert(std::string_view utf8, TextUse use);
  const TextChanges& Changes() const { return changes_; }

  // The longest text the loader keeps.
  static constexpr size_t kMaxLength = 4095;

 private:
  icu::UnicodeString Decode(std::string_view utf8);
  void AppendCharacter(char32_t character, std::string& out);
  void AppendForeignRun(const icu::UnicodeString& run, std::string& out);
  void AppendAscii(char32_t character, std::string& out);
  int ToCp1250(char32_t character) const;  // -1 when the code page lacks it
  void ReplaceMisreadBytes(std::string& text, TextUse use);

  std::unique_ptr<icu::Transliterator> toLatin_;
  std::unique_ptr<icu::Transliterator> toAscii_;
  const icu::Normalizer2* composer_ = nullptr;
  std::array<char16_t, 128> upperHalf_{};  // code point of each byte 0x80 to 0xFF, 0 where undefined
  TextChanges changes_;
};
