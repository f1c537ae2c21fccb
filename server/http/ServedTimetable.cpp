#include "http/ServedTimetable.h"

#include <malloc.h>

namespace {

// The heap a timetable leaves behind goes back to the system with it: after a
// reload the service holds one timetable again, not the memory of two.
void Free(const ServedTimetable* served) {
  delete served;
  malloc_trim(0);
}

}  // namespace

Result<std::shared_ptr<const ServedTimetable>> LoadServedTimetable(const std::string& path) {
  std::unique_ptr<ServedTimetable> served = std::make_unique<ServedTimetable>();
  std::string error = served->timetable.Load(path);
  if (!error.empty()) return Fail(std::move(error));
  return std::shared_ptr<const ServedTimetable>(served.release(), Free);
}
