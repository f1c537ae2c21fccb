#pragma once

#include <ctime>

namespace trasomat {

// The local time of day in minutes, seconds dropped: 0 to 1439.
inline int LocalMinuteOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 60 + local.tm_min;
}

}  // namespace trasomat
