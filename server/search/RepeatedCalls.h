#pragma once

#include <cstdint>
#include <unordered_map>

#include "timetable/Indices.h"

namespace trasomat {

class Timetable;

// The stops of lines that call at a station more than once: where their
// departures are boarded, and which call at a station comes first. Every
// other line has one stop a station, so for it the answer is the stop asked
// about.
class RepeatedCalls {
 public:
  RepeatedCalls() = default;
  explicit RepeatedCalls(const Timetable& timetable);

  // Where a departure written at a stop of a line is boarded: at the line's
  // first stop at the same station whose departure falls on the same minute
  // of the day, which is the stop itself unless the line calls there twice.
  int32_t GetBoardingStop(LineIndex line, int32_t stop) const {
    if (!movesBoardings_[line]) return stop;
    auto moved = movedBoardings_.find(Key(line, stop));
    return moved == movedBoardings_.end() ? stop : moved->second;
  }

  // The line's first stop at the station of its stop `stop` that is not
  // before position `from`.
  int32_t GetFirstCallFrom(LineIndex line, int32_t stop, int32_t from) const {
    if (!callsTwice_[line]) return stop;
    for (auto earlier = earlierCalls_.find(Key(line, stop)); earlier != earlierCalls_.end() && earlier->second >= from;
         earlier = earlierCalls_.find(Key(line, stop))) {
      stop = earlier->second;
    }
    return stop;
  }

 private:
  static uint64_t Key(LineIndex line, int32_t stop) {
    return static_cast<uint64_t>(PositionOf(line)) << 32 | static_cast<uint32_t>(stop);
  }
  void FindEarlierCalls(const Timetable& timetable);
  void FindMovedBoardings(const Timetable& timetable);

  IndexedVector<LineIndex, uint8_t> callsTwice_;          // the line calls at some station twice
  std::unordered_map<uint64_t, int32_t> earlierCalls_;    // (line, stop) to its call before at the same station
  IndexedVector<LineIndex, uint8_t> movesBoardings_;      // some departure is boarded at another stop
  std::unordered_map<uint64_t, int32_t> movedBoardings_;  // (line, stop) to the stop it is boarded at
};

}  // namespace trasomat
