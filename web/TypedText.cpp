/*
 * Prepares typed UTF-8 for comparison through ICU. The text is decoded to UTF-16, stripped of
 * format characters, normalized to NFC or NFKC, and encoded back to UTF-8.
 */
#include "TypedText.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "common/text/Utf8.h"

namespace trasomat::web {

namespace {

icu::UnicodeString WithoutFormatCharacters(const icu::UnicodeString& text) {
  icu::UnicodeString kept;
  // moveIndex32 steps over a whole code point, so char32At reads a surrogate pair as one
  // character.
  for (int32_t at = 0; at < text.length(); at = text.moveIndex32(at, 1)) {
    const UChar32 character = text.char32At(at);
    if (u_charType(character) != U_FORMAT_CHAR) kept.append(character);
  }
  return kept;
}

const icu::Normalizer2* Normalizer(NormalForm form, UErrorCode& status) {
  return form == NormalForm::kComposed ? icu::Normalizer2::getNFCInstance(status)
                                       : icu::Normalizer2::getNFKCInstance(status);
}

}  // namespace

std::string Normalized(std::string_view utf8, NormalForm form) {
  // Malformed input is returned unchanged rather than passed to the conversion.
  if (!IsUtf8(utf8)) return std::string(utf8);
  // The marks go first: one between a letter and its combining mark would
  // keep the two from composing.
  const icu::UnicodeString kept = WithoutFormatCharacters(
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size()))));
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = Normalizer(form, status);
  // When the normalizer cannot be had or normalizing fails, the text without format characters is
  // used as it is.
  icu::UnicodeString normal = U_SUCCESS(status) ? normalizer->normalize(kept, status) : kept;
  if (U_FAILURE(status)) normal = kept;
  std::string result;
  normal.toUTF8String(result);
  return result;
}

}  // namespace trasomat::web
