#include "http/ServedTimetable.h"

#include <malloc.h>

namespace trasomat {

namespace {

// The heap a timetable leaves behind goes back to the system with it: after a
// reload the service holds one timetable again, not the memory of two.
void Free(const ServedTimetable* served) {
  delete served;
  malloc_trim(0);
}

}  // namespace

Result<std::shared_ptr<const ServedTimetable>> LoadServedTimetable(const std::string& path,
                                                                   const LoadDemands& demands) {
  Result<IndexedTimetable> indexed = IndexedTimetable::Load(path, demands);
  if (!indexed) return Fail(indexed.GetError());
  auto* served = new ServedTimetable{std::move(indexed).GetValue()};
  return std::shared_ptr<const ServedTimetable>(served, Free);
}

}  // namespace trasomat
