#pragma once

#include <compare>
#include <cstdint>

// A position in the list of one kind of thing: a station's index cannot be
// passed where a line's is wanted, nor the stations of a query swapped with
// their order. `value` is the position itself, for indexing arrays.
template <typename Kind>
struct Index {
  int32_t value;
  friend constexpr auto operator<=>(const Index&, const Index&) = default;
};

using StationIndex = Index<struct StationKind>;
using LineIndex = Index<struct LineKind>;
