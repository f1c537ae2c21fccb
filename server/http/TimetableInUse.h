#pragma once

#include <memory>
#include <mutex>
#include <utility>

#include "http/ServedTimetable.h"

namespace trasomat {

// The timetable that requests starting now are answered from. A reload
// replaces it while requests under way go on with the one they took.
class TimetableInUse {
 public:
  // Null before the first timetable has loaded.
  std::shared_ptr<const ServedTimetable> Get() const {
    const std::lock_guard lock(mutex_);
    return timetable_;
  }

  // The one replaced is released outside the lock: when no request holds it,
  // it is freed here.
  void Replace(std::shared_ptr<const ServedTimetable> timetable) {
    {
      const std::lock_guard lock(mutex_);
      timetable_.swap(timetable);
    }
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const ServedTimetable> timetable_;
};

}  // namespace trasomat
