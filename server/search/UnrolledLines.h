#pragma once

#include <cstdint>
#include <span>

#include "common/Result.h"
#include "search/RepeatedCalls.h"
#include "timetable/Indices.h"
#include "timetable/LargeArray.h"

namespace trasomat {

class Timetable;

// One line's stops counted on across midnight from its first boardable stop
// the way a ride counts days, shifted so that this first departure lies on
// day 0; per stop, in arrays shared by all lines.
struct UnrolledLine {
  static constexpr int32_t kNone = -1;
  LineIndex line{0};
  int32_t firstBoardable = kNone;  // kNone: no stop of the line can be boarded
  std::span<int32_t> time;         // arrival, or departure when there is none
  std::span<int32_t> departure;    // departure
  std::span<int32_t> entry;        // the departure entry boarded at the stop, kNone for none

  bool IsBoardable() const { return firstBoardable != kNone; }
  bool IsBoardable(size_t stop) const { return entry[stop] != kNone; }
};

// Every line of a timetable unrolled.
class UnrolledLines {
 public:
  // Fails with "u linky NUMBER: why" for a line whose times no search can count.
  static Result<UnrolledLines> Unroll(const Timetable& timetable, const RepeatedCalls& calls);

  const UnrolledLine& operator[](LineIndex line) const { return lines_[line]; }
  const IndexedVector<LineIndex, UnrolledLine>& GetAll() const { return lines_; }

  // Along every line times never fall: each stop is reached no earlier than
  // the stop before it was reached and left.
  bool RidesNeverGoBack() const { return ridesNeverGoBack_; }

 private:
  UnrolledLines(const Timetable& timetable, const RepeatedCalls& calls);
  Result<void> CountDays(const Timetable& timetable, UnrolledLine& line);

  IndexedVector<LineIndex, UnrolledLine> lines_;
  LargeArray<int32_t> times_, departures_, entries_;  // the lines' spans, one block each
  bool ridesNeverGoBack_ = true;
};

}  // namespace trasomat
