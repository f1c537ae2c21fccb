#include "timetable/LargeArray.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace trasomat {

namespace {

constexpr size_t kSmallPage = size_t{4} << 10;
constexpr size_t kHugePage = size_t{2} << 20;

bool IsMapped(const LargeBlock& block) { return block.bytes >= kHugePage; }

size_t RoundUp(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

// A mapping that starts on a huge page boundary, so that every whole huge
// page of it can be one, and ends with the small page that holds its last
// byte, so that nothing past the end is ever kept.
LargeBlock Map(size_t bytes) {
  bytes = RoundUp(bytes, kSmallPage);
  size_t reserved = bytes + kHugePage;
  void* mapped = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  char* first = static_cast<char*>(mapped);
  char* start = first + (RoundUp(reinterpret_cast<uintptr_t>(first), kHugePage) - reinterpret_cast<uintptr_t>(first));
  if (start > first) munmap(first, start - first);
  munmap(start + bytes, first + reserved - (start + bytes));
  madvise(start, bytes, MADV_HUGEPAGE);  // only advice: without it the pages are small
  return {start, bytes};
}

}  // namespace

LargeBlock GrowLargeBlock(LargeBlock block, size_t kept, size_t bytes) {
  if (bytes < kHugePage) {
    void* data = std::realloc(block.data, bytes);
    if (data == nullptr) throw std::bad_alloc();
    return {data, bytes};
  }
  LargeBlock grown = Map(bytes);
  if (IsMapped(block)) {
    // The pages move over as they are, without a copy or a fresh touch.
    if (mremap(block.data, block.bytes, block.bytes, MREMAP_MAYMOVE | MREMAP_FIXED, grown.data) == MAP_FAILED) {
      FreeLargeBlock(grown);
      throw std::bad_alloc();
    }
  } else {
    if (kept > 0) std::memcpy(grown.data, block.data, kept);
    std::free(block.data);
  }
  return grown;
}

void FreeLargeBlock(LargeBlock block) {
  if (IsMapped(block)) {
    munmap(block.data, block.bytes);
  } else {
    std::free(block.data);
  }
}

}  // namespace trasomat
