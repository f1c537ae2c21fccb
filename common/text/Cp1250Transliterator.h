#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The third way with a character Windows-1250 lacks (Cp1250.h has the other
// two), for texts from elsewhere that must lose nothing: it is written in Latin
// letters. Built on ICU, in a library of its own so that the programs that do
// not transliterate do not link ICU.

namespace trasomat {

// What the conversions changed, for a summary at the end of a run.
struct TransliterationCounts {
  uint64_t transliterated = 0;  // characters Windows-1250 lacks, written in Latin letters
  uint64_t codes = 0;           // characters without any Latin form, written as U+XXXX
  uint64_t notUtf8 = 0;         // bytes that were not UTF-8, read as Latin-1
};

// Holds ICU's transliterators, which take long to make: one serves many texts.
class Cp1250Transliterator {
 public:
  Cp1250Transliterator();
  ~Cp1250Transliterator();
  Cp1250Transliterator(const Cp1250Transliterator&) = delete;
  Cp1250Transliterator& operator=(const Cp1250Transliterator&) = delete;

  const TransliterationCounts& GetCounts() const { return counts_; }

 private:
  friend std::string Utf8ToCp1250(std::string_view utf8, Cp1250Transliterator& transliterator);

  struct IcuServices;
  class Transliteration;  // of one text
  std::unique_ptr<IcuServices> icu_;
  TransliterationCounts counts_;
};

// Characters the code page lacks are transliterated (Ж to Ž, ø to o, 東 to
// dong), never dropped and never a question mark; what has no Latin form at
// all is written as its code, U+1F68B. White space and control characters
// become blanks and invisible formatting (a soft hyphen) is left out, so that
// the text stays one line of visible characters. A byte that is no UTF-8 (an
// overlong form or a surrogate among them) is read as Latin-1, which is what
// older texts that are not UTF-8 mostly hold.
std::string Utf8ToCp1250(std::string_view utf8, Cp1250Transliterator& transliterator);

}  // namespace trasomat
