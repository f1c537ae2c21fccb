#pragma once

#include <optional>
#include <string_view>

namespace trasomat {

// Reads the port field of the settings dialog: of at most the first 31
// characters, blanks and tabs are skipped, a number is read as strtol does,
// and only blanks and tabs may follow it. A result of 0 counts only when it
// was written as a digit 0. Nothing when the text is refused.
std::optional<int> ParsePortText(std::string_view text);

}  // namespace trasomat
