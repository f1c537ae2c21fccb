/*
 * Reads the whole text as a decimal int with std::from_chars. Leftover characters, overflow or a
 * value outside [low, high] give nothing.
 */
#include "WholeNumber.h"

#include <charconv>

std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}
