#pragma once
// The page's script and style, built into the program from web/assets/.

#include <string_view>

extern const std::string_view kPageScript;
extern const std::string_view kPageStyle;
