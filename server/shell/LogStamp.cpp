/*
 * Prefixes the text with the local time; length is what strftime wrote, which is zero if the stamp
 * did not fit.
 */
#include "shell/LogStamp.h"

namespace trasomat {

std::string StampLogLine(std::string_view text, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[64];
  const std::size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S: ", &local);
  std::string line(stamp, length);
  line += text;
  return line;
}

}  // namespace trasomat
