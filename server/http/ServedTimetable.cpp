#include "http/ServedTimetable.h"

Result<std::shared_ptr<const ServedTimetable>> LoadServedTimetable(const std::string& path) {
  auto served = std::make_shared<ServedTimetable>();
  std::string error = served->timetable.Load(path);
  if (!error.empty()) return Fail(std::move(error));
  return std::shared_ptr<const ServedTimetable>(std::move(served));
}
