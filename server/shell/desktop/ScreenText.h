#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace trasomat {

// The server's Windows-1250 texts as a window shows them, and back.
QString ToScreenText(std::string_view cp1250);
std::string FromScreenText(const QString& text);

}  // namespace trasomat
