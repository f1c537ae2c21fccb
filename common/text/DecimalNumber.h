#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reads a decimal integer at `position` the way the C library's number
// conversions do: white space skipped, an optional sign, then digits. `width`
// (0 for none) bounds the sign and digits together, as a scanf field width does.
// Values beyond 32 bits are held at the nearest 32-bit bound. On success
// `position` moves past the digits; without any digit it is left alone and the
// result is false.
bool ReadDecimal(std::string_view text, size_t& position, size_t width, int32_t& value);

// The leading integer of the text as atoi reads it: 0 when there is none.
int32_t LeadingInteger(std::string_view text);
