#pragma once

#include <optional>
#include <string>
#include <string_view>

// The two ways the port is read from text. Both take signed decimal numbers
// and check no range: 0, negative ports and ports above 65535 pass.

// As the settings file is read (atoi): white space skipped, an optional sign,
// the digits up to the first other character; 0 when there are none.
int LeadingInteger(const std::string& text);

// As the port field of the settings dialog is read: of at most the first 31
// characters, blanks and tabs are skipped, a number is read as strtol does,
// and only blanks and tabs may follow it. A result of 0 counts only when it
// was written as a digit 0. Nothing when the text is refused.
std::optional<int> ParsePortText(std::string_view text);
