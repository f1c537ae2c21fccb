#pragma once

#include <cstdio>
#include <cstdlib>

namespace trasomat {

// A property every input must keep. A broken one ends the run like a crash,
// so that libFuzzer keeps the input that broke it.
inline void Require(bool holds, const char* property) {
  if (!holds) {
    std::fprintf(stderr, "Broken: %s\n", property);
    std::abort();
  }
}

}  // namespace trasomat
