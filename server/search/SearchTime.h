#pragma once

#include <cstdint>
#include <limits>

namespace trasomat {

// A time of the search: minutes counted across days from midnight of the
// departure day, day * 1440 + minute.
using SearchTime = int32_t;

// No time: a station not reached or not tried, no journey found. Later than
// every time, so that it is never the earlier of two.
constexpr SearchTime kNever = std::numeric_limits<SearchTime>::max();

}  // namespace trasomat
