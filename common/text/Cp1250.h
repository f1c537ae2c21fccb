#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/Result.h"

// Windows-1250, the code page of every text the server keeps, sends and logs,
// and Unicode, in which people read them: one table for every program.

namespace trasomat {

// The character of a byte. Every byte has one: ASCII below 0x80, the code
// page's own above, and the five bytes it leaves unused (0x81, 0x83, 0x88,
// 0x90, 0x98) stand for the control characters of the same number, as in ICU's
// windows-1250, so that every byte survives a trip to Unicode and back.
char32_t Cp1250Character(char byte);

// One of the five bytes the code page leaves unused.
bool IsUnusedCp1250Byte(char byte);

// The byte of a character; nothing when the code page lacks it.
std::optional<char> Cp1250Byte(char32_t character);

std::string Cp1250ToUtf8(std::string_view cp1250);

// What becomes of a character Windows-1250 lacks, and of a byte that starts no
// well-formed UTF-8 sequence (an overlong form or a surrogate among them):
// every conversion to Windows-1250 names it. The third way, transliteration,
// needs ICU and lives in Cp1250Transliterator.h.
namespace MissingCharacter {

struct QuestionMark {};
struct Refuse {};

// Each character becomes "?", and so does each byte that is no UTF-8, as
// Windows' own conversion does.
inline constexpr QuestionMark kQuestionMark{};
// The text is refused; the message says where.
inline constexpr Refuse kRefuse{};

}  // namespace MissingCharacter

std::string Utf8ToCp1250(std::string_view utf8, MissingCharacter::QuestionMark);
Result<std::string> Utf8ToCp1250(std::string_view utf8, MissingCharacter::Refuse);

}  // namespace trasomat
