#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace trasomat {

// One line of the log: the local time "%Y-%m-%d %H:%M:%S: " and the text as
// it came, without a line end. The text stays Windows-1250.
std::string StampLogLine(std::string_view text, std::time_t when);

}  // namespace trasomat
