#include "timetable/LargeArray.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

bool IsMapped(const LargeBlock& block) { return block.bytes >= kHugePage; }

// Whole huge pages, so that the system can align the mapping to them.
LargeBlock Map(size_t bytes) {
  bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (data == MAP_FAILED) throw std::bad_alloc();
  madvise(data, bytes, MADV_HUGEPAGE);  // only advice: without it the pages are small
  return {data, bytes};
}

LargeBlock Remap(LargeBlock block, size_t bytes) {
  bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* data = mremap(block.data, block.bytes, bytes, MREMAP_MAYMOVE);
  if (data == MAP_FAILED) throw std::bad_alloc();
  return {data, bytes};
}

}  // namespace

LargeBlock ResizeLargeBlock(LargeBlock block, size_t kept, size_t bytes) {
  if (IsMapped(block) && bytes >= kHugePage) return Remap(block, bytes);
  if (!IsMapped(block) && bytes < kHugePage) {
    void* data = std::realloc(block.data, bytes);
    if (data == nullptr && bytes > 0) throw std::bad_alloc();
    return {data, bytes};
  }
  LargeBlock moved = bytes >= kHugePage ? Map(bytes) : LargeBlock{std::malloc(bytes), bytes};
  if (moved.data == nullptr) throw std::bad_alloc();
  if (kept > 0) std::memcpy(moved.data, block.data, kept);
  FreeLargeBlock(block);
  return moved;
}

void FreeLargeBlock(LargeBlock block) {
  if (IsMapped(block)) {
    munmap(block.data, block.bytes);
  } else {
    std::free(block.data);
  }
}
