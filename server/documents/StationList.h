#pragma once

#include <mutex>

#include "documents/LineSender.h"
#include "documents/SharedDocument.h"
#include "timetable/Timetable.h"

namespace trasomat {

// <SeznamStanic> of one timetable: every station name in index (byte) order,
// followed by the CR LF that SendLine adds. Station names never change once
// the timetable is loaded, so the document is made on the first Send and
// every later Send, on any thread, sends the same bytes without making them
// again: connections share it.
class StationList {
 public:
  explicit StationList(const Timetable& timetable) : timetable_(timetable) {}
  StationList(const StationList&) = delete;
  StationList& operator=(const StationList&) = delete;

  void Send(LineSender& socket) const;
  // The bytes Send sends, the CR LF included.
  SharedDocument GetDocument() const;

 private:
  const Timetable& timetable_;
  mutable std::once_flag made_;
  mutable SharedDocument document_;
};

}  // namespace trasomat
