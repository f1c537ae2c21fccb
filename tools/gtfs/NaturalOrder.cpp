/*
 * Orders names byte by byte, except that where both names reach a digit at the same point, the two
 * digit runs are read and compared as whole numbers.
 */
#include "gtfs/NaturalOrder.h"

#include "common/text/CharacterClass.h"

namespace trasomat::gtfs {

namespace {

// The run of digits at `at`, without leading zeros; `at` moves past it.
std::string_view TakeNumber(std::string_view text, size_t& at) {
  while (at < text.size() && text[at] == '0') ++at;
  const size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return text.substr(start, at - start);
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::string_view x = TakeNumber(a, i), y = TakeNumber(b, j);
      // Leading zeros are gone, so the longer run is the greater number: "10" beats "9" here,
      // while "007" and "7" count as the same number and the loop goes on.
      if (x.size() != y.size()) return x.size() < y.size();
      if (x != y) return x < y;
    } else if (a[i] != b[j]) {
      return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
    } else {
      ++i;
      ++j;
    }
  }
  // One name ran out, so the one with fewer bytes left comes first; a name that is a prefix of
  // another sorts before it.
  return a.size() - i < b.size() - j;
}

}  // namespace trasomat::gtfs
