/*
 * Clears layer storage between searches and records labels. Prepare reallocates only when the
 * station count changes or more layers are needed; otherwise it clears just the cells listed in
 * the reached lists that Set fills. So every search must call Prepare before any Set.
 */
#include "search/SearchLayers.h"

#include <algorithm>

namespace trasomat {

void SearchLayers::Prepare(int32_t layersPerPhase, int32_t stationCount) {
  int32_t layerCount = 2 * layersPerPhase;
  layersPerPhase_ = layersPerPhase;
  if (stationCount != stationCount_ || static_cast<int32_t>(reached_.size()) < layerCount) {
    stationCount_ = stationCount;
    labels_.assign(static_cast<size_t>(layerCount) * stationCount, StationLabel{});
    times_.assign(labels_.size(), kNever);
    reached_.assign(layerCount, {});
    for (IndexedVector<StationIndex, SearchTime>& earliest : earliest_) earliest.Assign(stationCount, kNever);
    return;
  }
  for (int32_t layer = 0; layer < static_cast<int32_t>(reached_.size()); ++layer) {
    for (StationIndex station : reached_[layer]) {
      labels_[Cell(layer, station)] = StationLabel{};
      times_[Cell(layer, station)] = kNever;
      for (IndexedVector<StationIndex, SearchTime>& earliest : earliest_) earliest[station] = kNever;
    }
    reached_[layer].clear();
  }
}

void SearchLayers::Set(int32_t layer, StationIndex station, SearchTime time, const StationLabel& label) {
  size_t cell = Cell(layer, station);
  // kNever marks a cell untouched since Prepare, so a station enters a layer's reached list once,
  // however often it is set.
  if (times_[cell] == kNever) reached_[layer].push_back(station);
  labels_[cell] = label;
  times_[cell] = time;
  // The comparison picks the phase: with 3 layers per phase, layer 4 gives true, index 1, phase B.
  SearchTime& earliest = earliest_[layer >= layersPerPhase_][station];
  earliest = std::min(earliest, time);
}

}  // namespace trasomat
