#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/text/Cp1250Transliterator.h"

namespace trasomat::gtfs {

// Where a text goes in the timetable file; each place has bytes the loader
// (or a request naming it) would read differently from what was meant.
enum class TextUse { kLineNumber, kStationName, kNote };

// What the conversions changed, for the warnings at the end.
struct TextChanges {
  TransliterationCounts transliteration;  // characters the code page lacks, bytes that were not UTF-8
  uint64_t replaced = 0;                  // bytes the loader would misread, replaced
  uint64_t cut = 0;                       // texts longer than the loader keeps, cut
};

// Turns the feed's UTF-8 texts into the Windows-1250 bytes of the timetable
// file: transliterated where the code page lacks a character, white space as
// single blanks, and bytes that would end the text early for the loader
// replaced by look-alikes.
class TextConverter {
 public:
  // Empty when the text holds nothing but white space.
  std::string Convert(std::string_view utf8, TextUse use);
  TextChanges GetChanges() const;

  // The longest text the loader keeps.
  static constexpr size_t kMaxLength = 4095;

 private:
  void ReplaceMisreadBytes(std::string& text, TextUse use);

  Cp1250Transliterator transliterator_;
  uint64_t replaced_ = 0;
  uint64_t cut_ = 0;
};

}  // namespace trasomat::gtfs
