#pragma once

#include <chrono>
#include <cstdint>

namespace trasomat {

// Measures elapsed time on the monotonic clock, which no change of the wall
// clock can move.
class Stopwatch {
 public:
  int32_t ElapsedMilliseconds() const {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace trasomat
