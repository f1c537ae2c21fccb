#include "shell/PortNumbers.h"

#include <climits>
#include <cstdlib>
#include <string>

namespace trasomat {

namespace {

// The field is read through a buffer of 32 characters, its terminator included.
constexpr std::size_t kPortFieldReadLength = 31;

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// strtol saturates at the limits of long; the port saturates at those of int.
int ClampToInt(long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

std::optional<int> ParsePortText(std::string_view text) {
  const std::string field(text.substr(0, kPortFieldReadLength));
  const char* start = field.c_str();
  while (IsBlankOrTab(*start)) ++start;

  char* end = nullptr;
  const long value = std::strtol(start, &end, 10);
  if (value == 0 && *start != '0') return std::nullopt;
  while (IsBlankOrTab(*end)) ++end;
  if (*end != '\0') return std::nullopt;
  return ClampToInt(value);
}

}  // namespace trasomat
