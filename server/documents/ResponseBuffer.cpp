#include "documents/ResponseBuffer.h"

#include <algorithm>
#include <cstring>

namespace trasomat {

void ResponseBuffer::Reset(size_t growthStep) {
  data_.reset();
  size_ = 0;
  capacity_ = 0;
  growthStep_ = growthStep;
}

void ResponseBuffer::Clear() { size_ = 0; }

// The first append to an empty buffer takes exactly what it needs. Later the
// capacity grows by the growth step or by itself, whichever is more: doubling
// keeps the copying of a document of any size linear in its size. Called
// only when the text to append does not fit.
void ResponseBuffer::Reserve(size_t needed) {
  size_t capacity = capacity_ == 0 ? needed : std::max(capacity_ + std::max(growthStep_, capacity_), needed);
  // Every byte is written before it is read: no need to clear the storage.
  auto grown = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
  data_ = std::move(grown);
  capacity_ = capacity;
}

}  // namespace trasomat
