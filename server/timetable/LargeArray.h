#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <type_traits>

namespace trasomat {

// Memory for the large tables of a loaded timetable. A block of 2 MiB or more
// is mapped from the system on its own, in huge pages where the system allows
// them, and grows by remapping instead of copying. A timetable of a city
// fills well over a hundred megabytes once, and on a virtual machine the first
// touch of every 4 KiB page costs more than filling it; a huge page is
// touched once for 512 of them. Smaller blocks come from the heap.
struct LargeBlock {
  void* data = nullptr;
  size_t bytes = 0;
};

// A block of at least `bytes`, more than `block` has, that starts with the
// first `kept` bytes of `block`, which is given up. Throws std::bad_alloc.
LargeBlock GrowLargeBlock(LargeBlock block, size_t kept, size_t bytes);
void FreeLargeBlock(LargeBlock block);

// A growable array of plain values in such memory.
template <typename T>
class LargeArray {
  static_assert(std::is_trivially_copyable_v<T>, "elements are moved as bytes");

 public:
  LargeArray() = default;
  LargeArray(const LargeArray&) = delete;
  LargeArray& operator=(const LargeArray&) = delete;
  LargeArray(LargeArray&& other) noexcept : block_(other.block_), size_(other.size_) {
    other.block_ = {};
    other.size_ = 0;
  }
  LargeArray& operator=(LargeArray&& other) noexcept {
    std::swap(block_, other.block_);
    std::swap(size_, other.size_);
    return *this;
  }
  ~LargeArray() { FreeLargeBlock(block_); }

  // The interface of a container as the standard library spells it, so that
  // loops, algorithms and spans take the array as they take a vector.
  // NOLINTBEGIN(readability-identifier-naming)
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return static_cast<T*>(block_.data); }
  const T* data() const { return static_cast<const T*>(block_.data); }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  std::span<const T> Span(size_t begin, size_t end) const { return {data() + begin, data() + end}; }

  void reserve(size_t count) {
    if (count > GetCapacity()) block_ = GrowLargeBlock(block_, size_ * sizeof(T), count * sizeof(T));
  }
  void push_back(const T& value) {
    if (size_ == GetCapacity()) reserve(std::max<size_t>(16, 2 * size_));
    data()[size_++] = value;
  }
  // New elements are value-initialised.
  void resize(size_t count) {
    reserve(count);
    if (count > size_) std::fill(data() + size_, data() + count, T{});
    size_ = count;
  }
  void assign(size_t count, const T& value) {
    size_ = 0;
    reserve(count);
    std::fill(data(), data() + count, value);
    size_ = count;
  }
  // NOLINTEND(readability-identifier-naming)

 private:
  size_t GetCapacity() const { return block_.bytes / sizeof(T); }

  LargeBlock block_;
  size_t size_ = 0;
};

}  // namespace trasomat
