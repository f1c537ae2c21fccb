#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

namespace trasomat {

// A growable byte buffer in which a document is built before it is sent. When
// full it grows by the growth step or doubles, whichever gives more (or by
// what is needed, if more still): a document of up to one step costs one copy,
// and a large one costs copies in proportion to its size.
class ResponseBuffer {
 public:
  static constexpr size_t kDocumentGrowthStep = 32768;

  void Reset(size_t growthStep);  // empty, storage freed
  void Clear();                   // empty, storage kept for what follows
  // Inline, so that a fixed text is copied without a call.
  void AppendByte(char byte) { AppendText(std::string_view(&byte, 1)); }
  void AppendText(std::string_view text) {
    if (size_ + text.size() > capacity_) Reserve(size_ + text.size());
    std::copy(text.begin(), text.end(), data_.get() + size_);
    size_ += text.size();
  }
  const char* Data() const { return data_.get(); }
  size_t GetSize() const { return size_; }
  size_t GetCapacity() const { return capacity_; }

 private:
  void Reserve(size_t needed);

  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
  size_t growthStep_ = kDocumentGrowthStep;
};

}  // namespace trasomat
