/*
 * Reads decimal integers the way the C library does, but holds them at the 32-bit bounds instead
 * of overflowing; LeadingInteger is ReadDecimal with no width, giving 0 on failure.
 */
#include "common/text/DecimalNumber.h"

#include <algorithm>
#include <limits>

#include "common/text/CharacterClass.h"

namespace trasomat {

bool ReadDecimal(std::string_view text, size_t& position, size_t width, int32_t& value) {
  size_t at = position;
  while (at < text.size() && IsSpace(text[at])) {
    ++at;
  }
  // The width counts from after the blanks, so it bounds only the sign and digits: "  -42" with
  // width 2 reads -4.
  size_t end = width == 0 ? text.size() : std::min(text.size(), at + width);
  bool negative = false;
  if (at < end && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  // Collected as a magnitude that stops growing past the 32-bit range.
  constexpr int64_t kCap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  size_t digitsStart = at;
  while (at < end && IsDigit(text[at])) {
    // Capping at 2^31 keeps the product from overflowing and still lets -2147483648 come out
    // exact.
    magnitude = std::min(kCap, magnitude * 10 + (text[at] - '0'));
    ++at;
  }
  if (at == digitsStart) {
    return false;
  }
  int64_t signedValue = negative ? -magnitude : magnitude;
  value = static_cast<int32_t>(
      std::clamp<int64_t>(signedValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  position = at;
  return true;
}

int32_t LeadingInteger(std::string_view text) {
  size_t position = 0;
  int32_t value = 0;
  return ReadDecimal(text, position, 0, value) ? value : 0;
}

}  // namespace trasomat
