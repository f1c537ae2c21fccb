#pragma once

#include <string_view>

namespace trasomat::gtfs {

// Names in the order people count them: runs of digits compare as numbers,
// so "2" comes before "10" and "B2" before "B10"; other bytes compare as
// unsigned bytes.
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace trasomat::gtfs
