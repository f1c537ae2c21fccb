/*
 * Tries each entry of kTimeForms in order until one reads the value as hours, separator and
 * minutes, then turns that into minutes clamped to 32 bits.
 */
#include "http/DepartureTime.h"

#include <algorithm>
#include <limits>

#include "common/text/DecimalNumber.h"

namespace trasomat {

namespace {

// Hours, the separator, minutes; `width` bounds each number (0: unbounded).
struct TimeForm {
  std::string_view separator;
  size_t width;
  size_t onlyForLength;  // 0: any value; else the value must be this long
};

constexpr TimeForm kTimeForms[] = {
    {":", 0, 0},
    {"%3A", 0, 0},
    {"h", 0, 0},
    {"", 2, 4},
};

bool ReadInForm(std::string_view value, const TimeForm& form, int32_t& hours, int32_t& minutes) {
  if (form.onlyForLength != 0 && value.size() != form.onlyForLength) {
    return false;
  }
  size_t position = 0;
  if (!ReadDecimal(value, position, form.width, hours)) {
    return false;
  }
  // substr stops at the end of the value, so "12" with nothing after it compares shorter than ":"
  // and this form fails.
  if (value.substr(position, form.separator.size()) != form.separator) {
    return false;
  }
  position += form.separator.size();
  return ReadDecimal(value, position, form.width, minutes);
}

}  // namespace

bool ReadDepartureTime(std::string_view value, int32_t& minute) {
  for (const TimeForm& form : kTimeForms) {
    int32_t hours = 0;
    int32_t minutes = 0;
    if (ReadInForm(value, form, hours, minutes)) {
      // Widened first: hours near the 32-bit limit times 60 overflow int32, but fit in int64, and
      // the clamp then cuts the total to INT32_MAX.
      int64_t total = int64_t{hours} * 60 + minutes;
      minute = static_cast<int32_t>(
          std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
      return true;
    }
  }
  return false;
}

}  // namespace trasomat
