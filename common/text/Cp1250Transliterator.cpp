#include "common/text/Cp1250Transliterator.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <optional>

#include "common/text/Cp1250.h"
#include "common/text/Utf8.h"

namespace trasomat {

namespace {

std::unique_ptr<icu::Transliterator> MakeTransliterator(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
  return U_SUCCESS(status) ? std::move(made) : nullptr;
}

bool IsBlank(char32_t character) {
  return u_isUWhiteSpace(static_cast<UChar32>(character)) ||
         u_charType(static_cast<UChar32>(character)) == U_CONTROL_CHAR;
}

// Invisible formatting (soft hyphen, zero-width joiner, direction marks).
bool IsInvisible(char32_t character) { return u_charType(static_cast<UChar32>(character)) == U_FORMAT_CHAR; }

}  // namespace

struct Cp1250Transliterator::IcuServices {
  std::unique_ptr<icu::Transliterator> toLatin = MakeTransliterator("Any-Latin");
  std::unique_ptr<icu::Transliterator> toAscii = MakeTransliterator("Latin-ASCII");
  const icu::Normalizer2* composer = nullptr;
};

// One text's conversion: the services it uses, the counts it adds to and the
// Windows-1250 bytes it writes.
class Cp1250Transliterator::Transliteration {
 public:
  Transliteration(const IcuServices& icu, TransliterationCounts& counts) : icu_(icu), counts_(counts) {}

  std::string Transliterate(std::string_view utf8) {
    const icu::UnicodeString text = Decode(utf8);
    out_.reserve(utf8.size());
    icu::UnicodeString foreign;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
      const auto character = static_cast<char32_t>(text.char32At(i));
      if (IsInvisible(character)) continue;
      // Blanks first: the code page holds a few (the no-break space, and the
      // control characters that stand for its unused bytes).
      if (!IsBlank(character) && !Cp1250Byte(character)) {
        foreign.append(static_cast<UChar32>(character));
        continue;
      }
      AppendForeignRun(foreign);
      foreign.remove();
      AppendCharacter(character);
    }
    AppendForeignRun(foreign);
    return std::move(out_);
  }

 private:
  // Composed (e and a combining accent as é), so that the code page's letters
  // are found.
  icu::UnicodeString Decode(std::string_view utf8) {
    icu::UnicodeString text;
    for (std::size_t at = 0; at < utf8.size();) {
      if (const std::optional<Utf8Character> character = DecodeUtf8(utf8, at)) {
        text.append(static_cast<UChar32>(character->code));
        at += character->length;
      } else {
        text.append(static_cast<UChar32>(static_cast<unsigned char>(utf8[at])));
        ++at;
        ++counts_.notUtf8;
      }
    }
    if (icu_.composer == nullptr) return text;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString composed = icu_.composer->normalize(text, status);
    return U_SUCCESS(status) ? composed : text;
  }

  void AppendCharacter(char32_t character) {
    if (IsBlank(character)) {
      out_ += ' ';
    } else if (const std::optional<char> byte = Cp1250Byte(character)) {
      out_ += *byte;
    } else {
      AppendAscii(character);
    }
  }

  // A run of characters the code page lacks goes to Latin letters as a whole,
  // so that a script's words come out as words.
  void AppendForeignRun(const icu::UnicodeString& run) {
    if (run.isEmpty()) return;
    counts_.transliterated += static_cast<uint64_t>(run.countChar32());
    icu::UnicodeString latin = run;
    if (icu_.toLatin) icu_.toLatin->transliterate(latin);
    // A script the transliterator has no rule for can come out as nothing.
    if (icu::UnicodeString(latin).trim().isEmpty()) latin = run;
    for (int32_t i = 0; i < latin.length(); i = latin.moveIndex32(i, 1)) {
      AppendCharacter(static_cast<char32_t>(latin.char32At(i)));
    }
  }

  // A Latin letter the code page lacks loses its accents (ø to o, æ to ae);
  // what has no Latin form at all is written as its code, U+1F68B.
  void AppendAscii(char32_t character) {
    icu::UnicodeString ascii(static_cast<UChar32>(character));
    if (icu_.toAscii) icu_.toAscii->transliterate(ascii);
    std::string latin;
    for (int32_t i = 0; i < ascii.length(); i = ascii.moveIndex32(i, 1)) {
      const auto part = static_cast<char32_t>(ascii.char32At(i));
      const std::optional<char> byte = IsBlank(part) ? ' ' : Cp1250Byte(part);
      // ¿ becomes '?', which a reader takes for a character lost.
      if (!byte || *byte == '?') {
        latin.clear();
        break;
      }
      latin += *byte;
    }
    if (!latin.empty()) {
      out_ += latin;
      return;
    }
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    out_ += code;
    ++counts_.codes;
  }

  const IcuServices& icu_;
  TransliterationCounts& counts_;
  std::string out_;
};

Cp1250Transliterator::Cp1250Transliterator() : icu_(std::make_unique<IcuServices>()) {
  UErrorCode status = U_ZERO_ERROR;
  icu_->composer = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) icu_->composer = nullptr;
}

Cp1250Transliterator::~Cp1250Transliterator() = default;

std::string Utf8ToCp1250(std::string_view utf8, Cp1250Transliterator& transliterator) {
  return Cp1250Transliterator::Transliteration(*transliterator.icu_, transliterator.counts_).Transliterate(utf8);
}

}  // namespace trasomat
