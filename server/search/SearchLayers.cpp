#include "search/SearchLayers.h"

#include <algorithm>

void SearchLayers::Prepare(int32_t layersPerPhase, int32_t stationCount) {
  int32_t layerCount = 2 * layersPerPhase;
  layersPerPhase_ = layersPerPhase;
  if (stationCount != stationCount_ || static_cast<int32_t>(reached_.size()) < layerCount) {
    stationCount_ = stationCount;
    labels_.assign(static_cast<size_t>(layerCount) * stationCount, StationLabel{});
    times_.assign(labels_.size(), kUnreachedTime);
    reached_.assign(layerCount, {});
    for (std::vector<int32_t>& earliest : earliest_) earliest.assign(stationCount, kUnreachedTime);
    return;
  }
  for (int32_t layer = 0; layer < static_cast<int32_t>(reached_.size()); ++layer) {
    for (int32_t station : reached_[layer]) {
      labels_[Index(layer, station)] = StationLabel{};
      times_[Index(layer, station)] = kUnreachedTime;
      for (std::vector<int32_t>& earliest : earliest_) earliest[station] = kUnreachedTime;
    }
    reached_[layer].clear();
  }
}

void SearchLayers::Set(int32_t layer, int32_t station, int32_t time, const StationLabel& label) {
  size_t index = Index(layer, station);
  if (times_[index] == kUnreachedTime) reached_[layer].push_back(station);
  labels_[index] = label;
  times_[index] = time;
  int32_t& earliest = earliest_[layer >= layersPerPhase_][station];
  earliest = std::min(earliest, time);
}
