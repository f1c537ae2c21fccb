#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace trasomat {

// Reads a decimal integer at `position` the way the C library's number
// conversions do: white space skipped, an optional sign, then digits. `width`
// (0 for none) bounds the sign and digits together, as a scanf field width does.
// Values beyond 32 bits are held at the nearest 32-bit bound. On success
// `position` moves past the digits; without any digit it is left alone and the
// result is false.
bool ReadDecimal(std::string_view text, size_t& position, size_t width, int32_t& value);

// The leading integer of the text as atoi reads it: 0 when there is none.
int32_t LeadingInteger(std::string_view text);

// The whole text as a decimal number from `least` to `most`: digits, with a
// minus sign for a signed type; no blanks, no plus sign. Nothing otherwise.
template <typename Number>
std::optional<Number> ParseWhole(std::string_view text, Number least = std::numeric_limits<Number>::min(),
                                 Number most = std::numeric_limits<Number>::max()) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
  return value;
}

}  // namespace trasomat
