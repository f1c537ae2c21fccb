#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace trasomat {

// A position in the list of one kind of thing: a station's index cannot be
// passed where a line's is wanted, nor the stations of a query swapped with
// their order. `value` is the position itself, read only by the arrays keyed
// by the index below.
template <typename Kind>
struct Index {
  int32_t value;
  friend constexpr auto operator<=>(const Index&, const Index&) = default;
  // The next of the list, for walking through all of them.
  constexpr Index& operator++() {
    ++value;
    return *this;
  }
};

using StationIndex = Index<struct StationKind>;
using LineIndex = Index<struct LineKind>;

// Every index of a list of `count` things, first to last.
template <typename Key>
class AllIndices {
 public:
  class Iterator {
   public:
    explicit constexpr Iterator(int32_t value) : key_{value} {}
    constexpr Key operator*() const { return key_; }
    constexpr Iterator& operator++() {
      ++key_;
      return *this;
    }
    friend constexpr bool operator==(const Iterator&, const Iterator&) = default;

   private:
    Key key_;
  };

  explicit constexpr AllIndices(int32_t count) : count_(count) {}
  constexpr Iterator begin() const { return Iterator(0); }     // NOLINT(readability-identifier-naming)
  constexpr Iterator end() const { return Iterator(count_); }  // NOLINT(readability-identifier-naming)

 private:
  int32_t count_;
};

// The position an index stands for in an array of its kind.
template <typename Key>
constexpr size_t PositionOf(Key key) {
  return static_cast<size_t>(key.value);
}

// A list of values, one per thing of a kind, held elsewhere and read by index.
template <typename Key, typename T>
class IndexedSpan {
 public:
  IndexedSpan() = default;
  explicit IndexedSpan(std::span<const T> items) : items_(items) {}

  const T& operator[](Key key) const { return items_[PositionOf(key)]; }
  bool IsEmpty() const { return items_.empty(); }

 private:
  std::span<const T> items_;
};

// A list of values, one per thing of a kind, read and written by its index.
template <typename Key, typename T>
class IndexedVector {
 public:
  IndexedVector() = default;
  IndexedVector(size_t count, const T& value) : items_(count, value) {}

  typename std::vector<T>::reference operator[](Key key) { return items_[PositionOf(key)]; }
  typename std::vector<T>::const_reference operator[](Key key) const { return items_[PositionOf(key)]; }

  size_t GetSize() const { return items_.size(); }
  void Assign(size_t count, const T& value) { items_.assign(count, value); }
  // New values are `value`.
  void Resize(size_t count, const T& value) { items_.resize(count, value); }
  void PushBack(const T& value) { items_.push_back(value); }
  IndexedSpan<Key, T> GetView() const { return IndexedSpan<Key, T>(items_); }
  // NOLINTBEGIN(readability-identifier-naming): for loops over all values
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  // NOLINTEND(readability-identifier-naming)

 private:
  std::vector<T> items_;
};

}  // namespace trasomat
