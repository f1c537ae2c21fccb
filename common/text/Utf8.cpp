/*
 * Decodes UTF-8 strictly, one sequence at a time, and encodes code points back into it. IsUtf8
 * walks a text by decoding repeatedly and advancing by each sequence's length. AppendUtf8 turns
 * non-characters into U+FFFD, so whatever it writes decodes again.
 */
#include "common/text/Utf8.h"

#include <array>

namespace trasomat {

namespace {

// The smallest character that needs 1, 2, 3 or 4 bytes; anything below it in
// that many bytes is an overlong form.
constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};

constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

// Of a sequence that starts with a byte above 0x7F; 0 for a byte that starts
// none.
std::size_t SequenceLength(unsigned char lead) {
  // The lead byte's high bits give the length: 110xxxxx is 2, 1110xxxx is 3 and 11110xxx is 4. A
  // continuation byte 10xxxxxx or a byte from F8 up gives 0.
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

std::optional<Utf8Character> DecodeUtf8(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return Utf8Character{lead, 1};  // most of any text
  const std::size_t length = SequenceLength(lead);
  // `at` must be below the text's size, because text[at] is read first. A sequence cut off by the
  // end of the text fails here, before any continuation byte is read.
  if (length == 0 || length > text.size() - at) return std::nullopt;
  // 0x7F >> length keeps the lead's payload bits, for example mask 0x1F for length 2. So C3 A9
  // gives (3 << 6) | 0x29 = 0xE9.
  char32_t code = lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3Fu);
  }
  // C0 80 decodes to 0, which is below kSmallest[2] = 0x80, so it is rejected as overlong.
  if (code < kSmallest[length] || IsSurrogate(code) || code > kLastCharacter) return std::nullopt;
  return Utf8Character{code, length};
}

bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Character> character = DecodeUtf8(text, at);
    if (!character) return false;
    at += character->length;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t character) {
  // Each branch puts the top bits after the lead's marker bits and six bits in each continuation
  // byte: U+20AC becomes E2 82 AC.
  if (IsSurrogate(character) || character > kLastCharacter) character = kReplacementCharacter;
  if (character < 0x80) {
    out += static_cast<char>(character);
  } else if (character < 0x800) {
    out += static_cast<char>(0xC0 | (character >> 6));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    out += static_cast<char>(0xE0 | (character >> 12));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (character >> 18));
    out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  }
}

}  // namespace trasomat
