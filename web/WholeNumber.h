#pragma once

#include <optional>
#include <string_view>

// The decimal number the whole text is, when it lies within [low, high].
std::optional<int> WholeNumber(std::string_view text, int low, int high);
