#include "documents/ResponseBuffer.h"

#include <algorithm>
#include <cstring>

void ResponseBuffer::Reset(size_t growthStep) {
  data_.reset();
  size_ = 0;
  capacity_ = 0;
  growthStep_ = growthStep;
}

void ResponseBuffer::AppendByte(char byte) { AppendText(std::string_view(&byte, 1)); }

void ResponseBuffer::AppendText(std::string_view text) {
  Reserve(size_ + text.size());
  std::memcpy(data_.get() + size_, text.data(), text.size());
  size_ += text.size();
}

// The first append to an empty buffer takes exactly what it needs.
void ResponseBuffer::Reserve(size_t needed) {
  if (needed <= capacity_) return;
  size_t capacity = capacity_ == 0 ? needed : std::max(capacity_ + growthStep_, needed);
  auto grown = std::make_unique<char[]>(capacity);
  if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
  data_ = std::move(grown);
  capacity_ = capacity;
}
