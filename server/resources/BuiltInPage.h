#pragma once

#include <string_view>

namespace trasomat {

// The main page sent when no page file replaces it (Windows-1250, CR LF).
std::string_view BuiltInMainPage();

}  // namespace trasomat
