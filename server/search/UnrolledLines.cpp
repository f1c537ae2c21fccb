#include "search/UnrolledLines.h"

#include <algorithm>
#include <string>

#include "timetable/Timetable.h"

namespace trasomat {

namespace {

// A ride may run this long; longer runs would take search times past what a
// 32-bit minute counts after a few changes.
constexpr int64_t kLongestRun = 2000 * int64_t{kMinutesPerDay};

Failed<std::string> LineError(const Timetable& timetable, LineIndex line, const char* what) {
  return Fail("u linky " + timetable.GetLineName(line) + ": " + what);
}

}  // namespace

Result<UnrolledLines> UnrolledLines::Unroll(const Timetable& timetable, const RepeatedCalls& calls) {
  UnrolledLines unrolled(timetable, calls);
  for (UnrolledLine& line : unrolled.lines_) {
    if (!line.IsBoardable()) continue;
    if (Result<void> counted = unrolled.CountDays(timetable, line); !counted) return Fail(counted.GetError());
  }
  return unrolled;
}

// The entry a ride boarded at a stop comes from: of several entries boarded
// at one stop, the last in the station's list, which a search tries first.
UnrolledLines::UnrolledLines(const Timetable& timetable, const RepeatedCalls& calls) {
  size_t stops = 0;
  for (LineIndex line : AllIndices<LineIndex>(timetable.GetLineCount())) stops += timetable.GetStops(line).size();
  // One block each for all lines, rather than three small ones a line.
  times_.assign(stops, 0);
  departures_.assign(stops, 0);
  entries_.assign(stops, UnrolledLine::kNone);
  size_t begin = 0;
  for (LineIndex line : AllIndices<LineIndex>(timetable.GetLineCount())) {
    size_t count = timetable.GetStops(line).size();
    lines_.PushBack(UnrolledLine{line,
                                 UnrolledLine::kNone,
                                 {times_.data() + begin, count},
                                 {departures_.data() + begin, count},
                                 {entries_.data() + begin, count}});
    begin += count;
  }
  for (StationIndex station : AllIndices<StationIndex>(timetable.GetStationCount())) {
    std::span<const Departure> departures = timetable.GetDepartures(station);
    for (int32_t e = 0; e < static_cast<int32_t>(departures.size()); ++e) {
      const Departure& departure = departures[e];
      lines_[departure.line].entry[calls.GetBoardingStop(departure.line, departure.stop)] = e;
    }
  }
  for (UnrolledLine& line : lines_) {
    auto first = std::find_if(line.entry.begin(), line.entry.end(), [](int32_t e) { return e != UnrolledLine::kNone; });
    if (first != line.entry.end()) line.firstBoardable = static_cast<int32_t>(first - line.entry.begin());
  }
}

// Counts days the way a ride does: a time below the reference minute means
// midnight was passed; the reference moves on at every departure.
Result<void> UnrolledLines::CountDays(const Timetable& timetable, UnrolledLine& line) {
  std::span<const StopTime> stops = timetable.GetStops(line.line);
  int32_t first = line.firstBoardable;
  int64_t reference = stops[first].departure;
  int64_t dayBase = -(reference / kMinutesPerDay) * kMinutesPerDay;  // the first departure on day 0
  line.departure[first] = static_cast<int32_t>(dayBase + reference);
  int64_t latestTime = line.departure[first];  // the latest time so far, departures included
  int64_t midnightOfLatest = 0;                // midnight of the day of the latest departure so far
  for (size_t j = first + 1; j < stops.size(); ++j) {
    const StopTime& stop = stops[j];
    int64_t t = stop.arrival != kNoTime ? stop.arrival : stop.departure;
    if (t == kNoTime) continue;
    if (t < reference) {
      dayBase += kMinutesPerDay;
      reference = t;
    }
    int64_t time = dayBase + t;
    if (time < midnightOfLatest)
      return LineError(timetable, line.line, "přijela by dřív než o půlnoci dne, kdy odjela z dřívější zastávky");
    if (time > kLongestRun) return LineError(timetable, line.line, "jede déle než 2000 dní");
    if (time < latestTime) ridesNeverGoBack_ = false;
    latestTime = time;
    line.time[j] = static_cast<int32_t>(time);
    if (stop.departure != kNoTime) {
      if (stop.departure < reference) dayBase += kMinutesPerDay;
      reference = stop.departure;
      int64_t departure = dayBase + reference;
      if (departure > kLongestRun) return LineError(timetable, line.line, "jede déle než 2000 dní");
      line.departure[j] = static_cast<int32_t>(departure);
      if (departure < latestTime) ridesNeverGoBack_ = false;
      latestTime = departure;
      if (line.IsBoardable(j)) {
        midnightOfLatest = std::max(midnightOfLatest, departure - departure % kMinutesPerDay);
      }
    }
  }
  return {};
}

}  // namespace trasomat
