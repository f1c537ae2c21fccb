#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Counts as the messages write them.

namespace trasomat::gtfs {

// A count in groups of three digits: 1,000,000.
std::string FormatCount(uint64_t count);

// What a message counts: the words that agree with the number, in the
// singular and in the plural, and the words after them that do not. The
// texts are literals, which outlive every report.
struct CountedWords {
  std::string_view one;
  std::string_view many;
  std::string_view rest = {};
};

// The count and its words: "1 trip skipped: ...", "2 trips skipped: ...",
// "1,170 stations".
std::string Count(uint64_t count, const CountedWords& words);

}  // namespace trasomat::gtfs
