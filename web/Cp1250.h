#pragma once
// The timetable server speaks Windows-1250; people and browsers speak UTF-8.
// These two functions are the only crossing between the two.

#include <optional>
#include <string>
#include <string_view>

// Every byte has a character: the five bytes that Windows-1250 leaves unused
// become the control characters of the same number, so converting back gives
// the same bytes.
std::string Cp1250ToUtf8(std::string_view cp1250);

// Nothing when the text is no valid UTF-8 or holds a character that
// Windows-1250 cannot write.
std::optional<std::string> Utf8ToCp1250(std::string_view utf8);
