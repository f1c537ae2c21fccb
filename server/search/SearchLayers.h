#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/SearchTime.h"
#include "timetable/Indices.h"

namespace trasomat {

// Phase A holds what was reached before passing the via station, phase B
// what was reached after it (or everything, without a via station).
enum Phase { kPhaseA = 0, kPhaseB = 1 };

// How a station was reached in one layer.
struct StationLabel {
  LineIndex line{-1};     // the line of the ride that reached it
  StationIndex from{-1};  // the station where that ride was boarded
  int32_t jump = -1;      // the layer count when the ride was boarded before the via station and passed it, else 0
  int32_t entry = -1;     // the departure entry of `from` that the ride was boarded from
  int32_t stop = -1;      // the position in the line's stops where the station was reached

  // Of two rides that reach a station at the same time, the one a search that
  // rides them one by one writes first: a ride that passed the via station in
  // the stage's first pass, then stations ascending, then each station's
  // departures from the last to the first, then stops in order.
  bool ComesBefore(const StationLabel& other) const {
    if ((jump == 0) != (other.jump == 0)) return jump != 0;
    if (from != other.from) return from < other.from;
    if (entry != other.entry) return entry > other.entry;
    return stop < other.stop;
  }
};

// The layers of one search, split in two phases of equally many layers, and
// reused by the next search given the same storage: only what a search wrote
// is cleared before the next one.
class SearchLayers {
 public:
  void Prepare(int32_t layersPerPhase, int32_t stationCount);

  // Layer k of a phase.
  int32_t GetLayer(Phase phase, int32_t k) const { return phase * layersPerPhase_ + k; }

  const StationLabel& GetLabel(int32_t layer, StationIndex station) const { return labels_[Cell(layer, station)]; }
  // The time a station was reached at in a layer, or kNever. Times are kept
  // apart from labels, so that their many reads stay in few cache lines.
  SearchTime GetTime(int32_t layer, StationIndex station) const { return times_[Cell(layer, station)]; }
  // Sets a label; the first label of a station in a layer adds it to the layer's reached list.
  void Set(int32_t layer, StationIndex station, SearchTime time, const StationLabel& label);
  const std::vector<StationIndex>& GetReached(int32_t layer) const { return reached_[layer]; }

  // The earliest time of a station in all layers of a phase set so far.
  SearchTime GetEarliest(int32_t phase, StationIndex station) const { return earliest_[phase][station]; }

 private:
  size_t Cell(int32_t layer, StationIndex station) const {
    return static_cast<size_t>(layer) * stationCount_ + PositionOf(station);
  }

  int32_t layersPerPhase_ = 0;
  int32_t stationCount_ = 0;
  std::vector<StationLabel> labels_;
  std::vector<SearchTime> times_;
  std::vector<std::vector<StationIndex>> reached_;
  IndexedVector<StationIndex, SearchTime> earliest_[2];
};

}  // namespace trasomat
