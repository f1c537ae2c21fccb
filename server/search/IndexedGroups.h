#pragma once

#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

#include "timetable/Indices.h"
#include "timetable/LargeArray.h"

namespace trasomat {

// Items grouped by an index, the groups one after another in one block: the
// group of key k lies between the beginnings of k and k + 1.
template <typename Key, typename T>
class IndexedGroups {
 public:
  // Groups the items `forEach(add)` hands to `add(key, item)`, for keys of a
  // list of `keyCount` things. `forEach` is called twice, to count and to
  // place, and must hand the same items both times; a group keeps the order
  // its items came in.
  template <typename ForEach>
  static IndexedGroups Collect(int32_t keyCount, ForEach forEach) {
    IndexedGroups groups;
    std::vector<int32_t>& begin = groups.begin_;
    begin.assign(static_cast<size_t>(keyCount) + 1, 0);
    forEach([&](Key key, const T&) { ++begin[PositionOf(key) + 1]; });
    std::partial_sum(begin.begin(), begin.end(), begin.begin());
    groups.items_.resize(begin.back());
    std::vector<int32_t> next(begin.begin(), begin.end() - 1);
    forEach([&](Key key, const T& item) { groups.items_[next[PositionOf(key)]++] = item; });
    return groups;
  }

  std::span<const T> operator[](Key key) const {
    size_t k = PositionOf(key);
    return {items_.data() + begin_[k], items_.data() + begin_[k + 1]};
  }

 private:
  std::vector<int32_t> begin_{0};
  LargeArray<T> items_;
};

}  // namespace trasomat
