#pragma once

#include <string>
#include <string_view>

// The server keeps every text in Windows-1250; people read them in UTF-8
// (a terminal) or Unicode (a window), and file names on Linux are UTF-8.
// These convert at that border.

std::string Cp1250ToUtf8(std::string_view cp1250);

// Characters that Windows-1250 cannot hold, and bytes that are not UTF-8,
// become a question mark, as the system's own conversion does.
std::string Utf8ToCp1250(std::string_view utf8);
