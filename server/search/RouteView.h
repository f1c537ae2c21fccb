#pragma once

#include <cstdint>
#include <span>

#include "search/RouteData.h"

namespace trasomat {

// One route's stops and runs, read stop by stop. Positions are the
// positions in the stop list of the route's lines.
class RouteView {
 public:
  RouteView() = default;
  RouteView(const RouteData& data, RouteIndex route) {
    size_t r = PositionOf(route);
    runs_ = data.runBegin[r + 1] - data.runBegin[r];
    stops_ = data.stopBegin[r + 1] - data.stopBegin[r];
    lines_ = data.lines.data() + data.runBegin[r];
    station_ = data.station.data() + data.stopBegin[r];
    flags_ = data.flags.data() + data.stopBegin[r];
    firstByMinute_ = data.firstByMinute.data() + data.stopBegin[r];
    time_ = data.time.data() + data.cellBegin[r];
    departure_ = data.departure.data() + data.cellBegin[r];
    entry_ = data.entry.data() + data.cellBegin[r];
    minuteInOrder_ = data.minuteInOrder.data() + data.cellBegin[r];
  }

  int32_t GetRunCount() const { return runs_; }
  int32_t GetStopCount() const { return stops_; }
  LineIndex GetLine(int32_t run) const { return lines_[run]; }
  StationIndex GetStation(int32_t position) const { return station_[position]; }
  bool HasTime(int32_t position) const { return flags_[position] & RouteData::kHasTime; }
  bool IsBoardable(int32_t position) const { return flags_[position] & RouteData::kBoardable; }

  // Unrolled arrival (or departure when there is no arrival) and departure.
  int32_t GetTime(int32_t position, int32_t run) const { return time_[Cell(position, run)]; }
  int32_t GetDepartureTime(int32_t position, int32_t run) const { return departure_[Cell(position, run)]; }
  // The departure entry a ride boarded at this stop comes from.
  int32_t GetEntry(int32_t position, int32_t run) const { return entry_[Cell(position, run)]; }

  // The run with the smallest departure minute at a boardable stop: runs in
  // route order from there on (wrapping round) depart at growing minutes.
  int32_t GetFirstByMinute(int32_t position) const { return firstByMinute_[position]; }
  // The departure minutes at a stop in that order, ascending.
  std::span<const int32_t> GetMinutesInOrder(int32_t position) const {
    return {minuteInOrder_ + Cell(position, 0), static_cast<size_t>(runs_)};
  }

 private:
  size_t Cell(int32_t position, int32_t run) const { return static_cast<size_t>(position) * runs_ + run; }

  int32_t runs_ = 0, stops_ = 0;
  const LineIndex* lines_ = nullptr;
  const StationIndex* station_ = nullptr;
  const uint8_t* flags_ = nullptr;
  const int32_t* firstByMinute_ = nullptr;
  const int32_t* time_ = nullptr;
  const int32_t* departure_ = nullptr;
  const int32_t* entry_ = nullptr;
  const int32_t* minuteInOrder_ = nullptr;
};

}  // namespace trasomat
