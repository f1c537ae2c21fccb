#include "gtfs/MessageCounts.h"

namespace trasomat::gtfs {

// Appended digit by digit: inserting the commas into the digits made GCC 12
// warn of overlapping copies that cannot happen (-Wrestrict).
std::string FormatCount(uint64_t count) {
  const std::string digits = std::to_string(count);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string Count(uint64_t count, const CountedWords& words) {
  std::string text = FormatCount(count);
  text += ' ';
  text += count == 1 ? words.one : words.many;
  text += words.rest;
  return text;
}

}  // namespace trasomat::gtfs
