#include "search/RepeatedCalls.h"

#include <algorithm>
#include <span>
#include <tuple>
#include <vector>

#include "timetable/Timetable.h"

namespace trasomat {

RepeatedCalls::RepeatedCalls(const Timetable& timetable) {
  FindEarlierCalls(timetable);
  FindMovedBoardings(timetable);
}

// Every stop of a line that calls at its station a second time, with the
// call before it.
void RepeatedCalls::FindEarlierCalls(const Timetable& timetable) {
  callsTwice_.Assign(timetable.GetLineCount(), 0);
  IndexedVector<StationIndex, LineIndex> lastLineAt(timetable.GetStationCount(), LineIndex{-1});
  IndexedVector<StationIndex, int32_t> lastStopAt(timetable.GetStationCount(), 0);
  for (LineIndex line : AllIndices<LineIndex>(timetable.GetLineCount())) {
    std::span<const StopTime> stops = timetable.GetStops(line);
    for (int32_t j = 0; j < static_cast<int32_t>(stops.size()); ++j) {
      StationIndex station = stops[j].station;
      if (lastLineAt[station] == line) {
        earlierCalls_[Key(line, j)] = lastStopAt[station];
        callsTwice_[line] = 1;
      }
      lastLineAt[station] = line;
      lastStopAt[station] = j;
    }
  }
}

// A departure is boarded at its own stop unless its line called at the
// station before with a departure on the same minute of the day. Only a line
// that calls at a station twice can have such stops, so only those lines are
// looked through: their calls sorted by station and minute, the first of
// each group is where the others are boarded.
void RepeatedCalls::FindMovedBoardings(const Timetable& timetable) {
  movesBoardings_.Assign(timetable.GetLineCount(), 0);
  struct Call {
    StationIndex station;
    int32_t minute, stop;
  };
  std::vector<Call> calls;
  for (LineIndex line : AllIndices<LineIndex>(timetable.GetLineCount())) {
    if (!callsTwice_[line]) continue;
    std::span<const StopTime> stops = timetable.GetStops(line);
    calls.clear();
    for (int32_t j = 0; j < static_cast<int32_t>(stops.size()); ++j) {
      if (stops[j].departure != kNoTime) calls.push_back({stops[j].station, stops[j].departure % kMinutesPerDay, j});
    }
    std::sort(calls.begin(), calls.end(), [](const Call& a, const Call& b) {
      return std::tie(a.station, a.minute, a.stop) < std::tie(b.station, b.minute, b.stop);
    });
    for (size_t c = 1; c < calls.size(); ++c) {
      const Call& first = calls[c - 1];
      if (calls[c].station != first.station || calls[c].minute != first.minute) continue;
      movedBoardings_[Key(line, calls[c].stop)] = first.stop;
      movesBoardings_[line] = 1;
      calls[c].stop = first.stop;  // so that the next of the group finds the first one's stop too
    }
  }
}

}  // namespace trasomat
