#pragma once

#include <stop_token>

namespace trasomat {

// What a load asks of the file beyond what the reader understands.
struct LoadDemands {
  // The file must be whole and serve something: one cut off (FileEndWatch)
  // or without a line with stations is refused. A reload asks it, so that
  // such a file never replaces the timetable in use; the start takes such a
  // file as it is, with a warning (TimetableWarnings).
  bool wholeFile = false;
  // Asked to stop, the load is abandoned between two lines of the file (and
  // what it has read so far freed): a service that stops does not wait for it.
  std::stop_token stop;
};

}  // namespace trasomat
