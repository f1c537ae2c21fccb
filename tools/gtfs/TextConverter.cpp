#include "gtfs/TextConverter.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr char kSingleGuillemetLeft = '\x8B';   // ‹ in Windows-1250, stands for <
constexpr char kSingleGuillemetRight = '\x9B';  // › in Windows-1250, stands for >

std::unique_ptr<icu::Transliterator> MakeTransliterator(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
  return U_SUCCESS(status) ? std::move(made) : nullptr;
}

// The code point of every byte 0x80 to 0xFF of Windows-1250; 0 for the bytes
// the code page leaves undefined.
std::array<char16_t, 128> Cp1250UpperHalf() {
  std::array<char16_t, 128> table{};
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("windows-1250", &status);
  if (U_FAILURE(status)) return table;
  ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char source = static_cast<char>(byte);
    UChar target[2] = {};
    status = U_ZERO_ERROR;
    ucnv_reset(converter);
    int32_t length = ucnv_toUChars(converter, target, 2, &source, 1, &status);
    if (U_SUCCESS(status) && length == 1 && target[0] >= 0xA0) table[byte - 0x80] = target[0];
  }
  ucnv_close(converter);
  return table;
}

bool IsBlank(char32_t character) {
  return u_isUWhiteSpace(static_cast<UChar32>(character)) || u_charType(static_cast<UChar32>(character)) == U_CONTROL_CHAR;
}

// Invisible formatting (soft hyphen, zero-width joiner, direction marks).
bool IsInvisible(char32_t character) { return u_charType(static_cast<UChar32>(character)) == U_FORMAT_CHAR; }

// Blanks as one, none at either end.
std::string CollapseBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

TextConverter::TextConverter()
    : toLatin_(MakeTransliterator("Any-Latin")),
      toAscii_(MakeTransliterator("Latin-ASCII")),
      upperHalf_(Cp1250UpperHalf()) {
  UErrorCode status = U_ZERO_ERROR;
  composer_ = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) composer_ = nullptr;
}

TextConverter::~TextConverter() = default;

std::string TextConverter::Convert(std::string_view utf8, TextUse use) {
  icu::UnicodeString text = Decode(utf8);
  std::string out;
  out.reserve(utf8.size());
  icu::UnicodeString foreign;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const char32_t character = static_cast<char32_t>(text.char32At(i));
    if (IsInvisible(character)) continue;
    if (!IsBlank(character) && ToCp1250(character) < 0) {
      foreign.append(static_cast<UChar32>(character));
      continue;
    }
    AppendForeignRun(foreign, out);
    foreign.remove();
    AppendCharacter(character, out);
  }
  AppendForeignRun(foreign, out);

  out = CollapseBlanks(out);
  ReplaceMisreadBytes(out, use);
  if (out.size() > kMaxLength) {
    out = CollapseBlanks(out.substr(0, kMaxLength));
    ++changes_.cut;
  }
  return out;
}

// UTF-8 as it should be; a byte that does not fit is read as Latin-1, which
// is what older feeds that are not UTF-8 mostly hold.
icu::UnicodeString TextConverter::Decode(std::string_view utf8) {
  icu::UnicodeString text;
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(utf8.size());
  for (int32_t i = 0; i < length;) {
    const int32_t start = i;
    UChar32 character = 0;
    U8_NEXT(bytes, i, length, character);
    if (character < 0) {
      character = bytes[start];
      i = start + 1;
      ++changes_.notUtf8;
    }
    text.append(character);
  }
  if (composer_ == nullptr) return text;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString composed = composer_->normalize(text, status);
  return U_SUCCESS(status) ? composed : text;
}

void TextConverter::AppendCharacter(char32_t character, std::string& out) {
  if (IsBlank(character)) {
    out += ' ';
    return;
  }
  const int byte = ToCp1250(character);
  if (byte >= 0) {
    out += static_cast<char>(byte);
  } else {
    AppendAscii(character, out);
  }
}

// A run of characters the code page lacks goes to Latin letters as a whole,
// so that a script's words come out as words.
void TextConverter::AppendForeignRun(const icu::UnicodeString& run, std::string& out) {
  if (run.isEmpty()) return;
  changes_.transliterated += static_cast<uint64_t>(run.countChar32());
  icu::UnicodeString latin = run;
  if (toLatin_) toLatin_->transliterate(latin);
  // A script the transliterator has no rule for can come out as nothing.
  if (icu::UnicodeString(latin).trim().isEmpty()) latin = run;
  for (int32_t i = 0; i < latin.length(); i = latin.moveIndex32(i, 1)) {
    AppendCharacter(static_cast<char32_t>(latin.char32At(i)), out);
  }
}

// A Latin letter the code page lacks loses its accents (ø to o, æ to ae);
// what has no Latin form at all is written as its code, U+1F68B.
void TextConverter::AppendAscii(char32_t character, std::string& out) {
  icu::UnicodeString ascii(static_cast<UChar32>(character));
  if (toAscii_) toAscii_->transliterate(ascii);
  std::string latin;
  for (int32_t i = 0; i < ascii.length(); i = ascii.moveIndex32(i, 1)) {
    const auto part = static_cast<char32_t>(ascii.char32At(i));
    const int byte = IsBlank(part) ? ' ' : ToCp1250(part);
    // ¿ becomes '?', which a reader takes for a character lost.
    if (byte < 0 || byte == '?') {
      latin.clear();
      break;
    }
    latin += static_cast<char>(byte);
  }
  if (!latin.empty()) {
    out += latin;
    return;
  }
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  out += code;
  ++changes_.codes;
}

int TextConverter::ToCp1250(char32_t character) const {
  if (character < 0x80) return static_cast<int>(character);
  const auto found = std::find(upperHalf_.begin(), upperHalf_.end(), character);
  return found == upperHalf_.end() ? -1 : 0x80 + static_cast<int>(found - upperHalf_.begin());
}

// The loader ends a station name or a note at '<' and a line number at '"';
// documents carry all three unescaped, so '&' and '>' would break them for
// XML readers; a request turns '+' into a blank and splits at '&', so a
// station name holding either could not be asked for.
void TextConverter::ReplaceMisreadBytes(std::string& text, TextUse use) {
  for (char& c : text) {
    char replacement = c;
    if (c == '<') replacement = kSingleGuillemetLeft;
    if (c == '>') replacement = kSingleGuillemetRight;
    if (c == '&') replacement = '/';
    if (c == '"' && use == TextUse::kLineNumber) replacement = '\'';
    if (c == '+' && use == TextUse::kStationName) replacement = '/';
    if (replacement != c) {
      c = replacement;
      ++changes_.replaced;
    }
  }
}
