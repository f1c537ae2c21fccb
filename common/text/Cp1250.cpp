#include "common/text/Cp1250.h"

#include <algorithm>
#include <array>

#include "common/text/Utf8.h"

namespace trasomat {

namespace {

// The characters of the bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

bool IsAscii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

}  // namespace

char32_t Cp1250Character(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return code < 0x80 ? code : kUpperHalf[code - 0x80];
}

bool IsUnusedCp1250Byte(char byte) {
  // The only bytes whose character is a control character of the upper half.
  const char32_t character = Cp1250Character(byte);
  return character >= 0x80 && character < 0xA0;
}

std::optional<char> Cp1250Byte(char32_t character) {
  if (character < 0x80) return static_cast<char>(character);
  const auto found = std::find(kUpperHalf.begin(), kUpperHalf.end(), character);
  if (found == kUpperHalf.end()) return std::nullopt;
  return static_cast<char>(0x80 + (found - kUpperHalf.begin()));
}

std::string Cp1250ToUtf8(std::string_view cp1250) {
  std::string out;
  out.reserve(cp1250.size() + cp1250.size() / 4);
  auto next = cp1250.begin();
  while (next != cp1250.end()) {
    // Most of a text is ASCII, the same bytes in both: each run of it is
    // copied whole, and only the bytes between runs are looked up.
    const auto upper = std::find_if_not(next, cp1250.end(), IsAscii);
    out.append(next, upper);
    if (upper == cp1250.end()) break;
    AppendUtf8(out, Cp1250Character(*upper));
    next = upper + 1;
  }
  return out;
}

std::string Utf8ToCp1250(std::string_view utf8, MissingCharacter::QuestionMark) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<Utf8Character> character = DecodeUtf8(utf8, at);
    if (!character) {
      // Only this byte is lost: the next one may start a character again.
      out += '?';
      ++at;
      continue;
    }
    out += Cp1250Byte(character->code).value_or('?');
    at += character->length;
  }
  return out;
}

Result<std::string> Utf8ToCp1250(std::string_view utf8, MissingCharacter::Refuse) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<Utf8Character> character = DecodeUtf8(utf8, at);
    if (!character) return Fail("byte " + std::to_string(at) + ": no UTF-8");
    const std::optional<char> byte = Cp1250Byte(character->code);
    if (!byte) return Fail("byte " + std::to_string(at) + ": a character Windows-1250 lacks");
    out += *byte;
    at += character->length;
  }
  return out;
}

}  // namespace trasomat
