#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

// A growable byte buffer in which a document is built before it is sent. When
// full it grows by the growth step or doubles, whichever gives more (or by
// what is needed, if more still): a document of up to one step costs one copy,
// and a large one costs copies in proportion to its size.
class ResponseBuffer {
 public:
  static constexpr size_t kDocumentGrowthStep = 32768;

  void Reset(size_t growthStep);  // empty, storage freed
  void Clear();                   // empty, storage kept for what follows
  void AppendByte(char byte);
  void AppendText(std::string_view text);
  const char* Data() const { return data_.get(); }
  size_t Size() const { return size_; }
  size_t Capacity() const { return capacity_; }

 private:
  void Reserve(size_t needed);

  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
  size_t growthStep_ = kDocumentGrowthStep;
};
