#include "http/SystemError.h"

#include <cstring>

namespace trasomat {

std::string SystemErrorText(const char* call, int error) {
  char buffer[256];
  // The GNU strerror_r: it may return a static text instead of filling the buffer.
  return std::string(call) + ": " + strerror_r(error, buffer, sizeof buffer);
}

}  // namespace trasomat
