#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trasomat {

// Maps names to their positions in a list of names: open addressing over a
// table of at least twice as many slots as names, each slot holding a
// position and the name's hash, so that a lookup compares bytes only with a
// name whose hash matches. Lookups only read.
class NameIndex {
 public:
  // The position of the name in `names`, if it is there.
  std::optional<int32_t> Find(std::string_view name, const std::vector<std::string>& names) const;
  // The position of the name, appended to `names` when it is not there yet.
  int32_t FindOrAdd(std::string_view name, std::vector<std::string>& names);
  // Maps every name of the list (without repeats) to its position.
  void Rebuild(const std::vector<std::string>& names);

 private:
  static uint32_t Hash(std::string_view name);
  // The slot that holds the name, or the empty slot where it would go.
  size_t SlotOf(std::string_view name, uint32_t hash, const std::vector<std::string>& names) const;
  void Insert(uint32_t hash, int32_t position);
  void Grow();

  std::vector<int32_t> positions_;  // per slot: position + 1, 0 = empty
  std::vector<uint32_t> hashes_;    // per slot
  size_t count_ = 0;
};

}  // namespace trasomat
