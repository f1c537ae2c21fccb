/*
 * Hashes names and keeps them in an open-addressed table with linear probing, each slot storing a
 * position plus one and the name's hash. FindOrAdd grows the table before adding, so free slots
 * always remain and every probe in SlotOf ends. Rebuild and Grow refill slots through Insert.
 */
#include "timetable/NameIndex.h"

#include <cstring>

namespace trasomat {

// Eight bytes at a time, each word mixed in by a multiplication: names are
// short, and every stop of a large file looks one up.
uint32_t NameIndex::Hash(std::string_view name) {
  uint64_t hash = name.size() * 0x9E3779B97F4A7C15u;
  size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, name.data() + i, 8);
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 32;
  }
  uint64_t tail = 0;
  // The tail of fewer than eight bytes fills the start of a zeroed word; an empty tail copies
  // nothing.
  std::memcpy(&tail, name.data() + i, name.size() - i);
  hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53u;
  hash ^= hash >> 29;
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

size_t NameIndex::SlotOf(std::string_view name, uint32_t hash, const std::vector<std::string>& names) const {
  size_t mask = positions_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    // Subtracting one turns an empty slot's 0 into -1, so a negative position ends the probe.
    int32_t position = positions_[slot] - 1;
    if (position < 0 || (hashes_[slot] == hash && names[position] == name)) return slot;
  }
}

std::optional<int32_t> NameIndex::Find(std::string_view name, const std::vector<std::string>& names) const {
  if (positions_.empty()) return std::nullopt;
  int32_t position = positions_[SlotOf(name, Hash(name), names)] - 1;
  if (position < 0) return std::nullopt;
  return position;
}

int32_t NameIndex::FindOrAdd(std::string_view name, std::vector<std::string>& names) {
  // With 1024 slots the 512th name still fits, and the 513th doubles the table to 2048.
  if (2 * (count_ + 1) > positions_.size()) Grow();
  uint32_t hash = Hash(name);
  size_t slot = SlotOf(name, hash, names);
  if (positions_[slot] == 0) {
    names.emplace_back(name);
    positions_[slot] = static_cast<int32_t>(names.size());
    hashes_[slot] = hash;
    ++count_;
  }
  return positions_[slot] - 1;
}

void NameIndex::Rebuild(const std::vector<std::string>& names) {
  positions_.clear();
  hashes_.clear();
  count_ = 0;
  size_t slots = 16;
  while (slots < 2 * names.size()) slots *= 2;
  positions_.assign(slots, 0);
  hashes_.assign(slots, 0);
  for (size_t i = 0; i < names.size(); ++i) Insert(Hash(names[i]), static_cast<int32_t>(i));
}

void NameIndex::Insert(uint32_t hash, int32_t position) {
  size_t mask = positions_.size() - 1;
  size_t slot = hash & mask;
  while (positions_[slot] != 0) slot = (slot + 1) & mask;
  positions_[slot] = position + 1;
  hashes_[slot] = hash;
  ++count_;
}

void NameIndex::Grow() {
  std::vector<int32_t> positions = std::move(positions_);
  std::vector<uint32_t> hashes = std::move(hashes_);
  positions_.assign(positions.empty() ? 1024 : 2 * positions.size(), 0);
  hashes_.assign(positions_.size(), 0);
  count_ = 0;
  for (size_t slot = 0; slot < positions.size(); ++slot) {
    if (positions[slot] != 0) Insert(hashes[slot], positions[slot] - 1);
  }
}

}  // namespace trasomat
