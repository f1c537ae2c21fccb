#pragma once

#include <string>
#include <string_view>

namespace trasomat {

// The tool's messages are Windows-1250, like every text of the server; a
// person reads them in the character set of their locale (UTF-8 on Debian).
// Call setlocale(LC_CTYPE, "") first, so that the environment's locale counts.
// Characters the locale's set cannot hold are approximated or become "?", and
// so do the bytes that Windows-1250 leaves unused.
std::string Cp1250ToLocale(std::string_view cp1250);

}  // namespace trasomat
