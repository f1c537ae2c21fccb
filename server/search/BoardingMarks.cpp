/*
 * Decides whether a boarding is skipped. The needed state is rebuilt only on demand, by replaying
 * tried boarding times pass by pass; each line and phase caches how far that replay went in the
 * current search.
 */
#include "search/BoardingMarks.h"

namespace trasomat {

namespace {

// Boards or skips; returns the mark after the boarding.
int32_t Board(int32_t mark, int32_t boardingDay) {
  // For example, mark 4 (last day 3) with boarding day 5 is skipped and stays 4; boarding day 4
  // boards and gives 5.
  if (mark != 0 && mark < boardingDay) return mark;
  return boardingDay + 1;
}

int32_t BoardingDay(SearchTime time, MinuteOfDay minute) {
  // For example, time 1500 (day 1, minute 60) gives day 2 for minute 30, but day 1 for minute 90.
  return time / kMinutesPerDay + (minute < time % kMinutesPerDay ? 1 : 0);
}

}  // namespace

void BoardingMarks::Prepare(int32_t lineCount) {
  // Raising search_ makes every cached entry stale without clearing it; the arrays are rebuilt
  // only on a size change or when the counter wraps.
  if (static_cast<int32_t>(replayed_[0].GetSize()) != lineCount || ++search_ == 0) {
    for (IndexedVector<LineIndex, Replayed>& replayed : replayed_) replayed.Assign(lineCount, Replayed{});
    search_ = 1;
  }
}

bool BoardingMarks::Skips(const Routes& routes, const TriedStations& tried, Phase phase, int32_t pass, LineIndex line,
                          StationIndex station, int32_t entry, int32_t boardingDay) {
  Replayed& state = replayed_[phase][line];
  if (state.search != search_) state = Replayed{search_, 0, 0};
  std::span<const LineBoarding> boardings = routes.GetBoardingsInOrder(line);

  // Whole passes before pass - 1 are replayed once and kept. Boardings of pass - 1 ahead of this
  // one go into a local copy, since the next call may stop elsewhere.
  for (; state.passes + 1 < pass; ++state.passes) {
    for (const LineBoarding& b : boardings) {
      SearchTime time = tried.BoardingTime(phase, state.passes, b.station);
      if (time != kNever) state.mark = Board(state.mark, BoardingDay(time, b.minute));
    }
  }
  int32_t mark = state.mark;
  for (const LineBoarding& b : boardings) {
    if (b.station > station || (b.station == station && b.entry <= entry)) break;
    SearchTime time = tried.BoardingTime(phase, pass - 1, b.station);
    if (time != kNever) mark = Board(mark, BoardingDay(time, b.minute));
  }
  return mark != 0 && mark < boardingDay;
}

}  // namespace trasomat
