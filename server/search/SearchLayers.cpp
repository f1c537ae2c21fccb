#include "search/SearchLayers.h"

#include <algorithm>

void SearchLayers::Prepare(int32_t layerCount, int32_t stationCount) {
  if (stationCount != stationCount_ || static_cast<int32_t>(reached_.size()) < layerCount) {
    stationCount_ = stationCount;
    labels_.assign(static_cast<size_t>(layerCount) * stationCount, StationLabel{});
    times_.assign(labels_.size(), -1);
    reached_.assign(layerCount, {});
    for (std::vector<int32_t>& earliest : earliest_) earliest.assign(stationCount, kUnreachedTime);
    return;
  }
  for (int32_t layer = 0; layer < static_cast<int32_t>(reached_.size()); ++layer) {
    for (int32_t station : reached_[layer]) {
      labels_[Index(layer, station)] = StationLabel{};
      times_[Index(layer, station)] = -1;
      for (std::vector<int32_t>& earliest : earliest_) earliest[station] = kUnreachedTime;
    }
    reached_[layer].clear();
  }
}

void SearchLayers::Set(int32_t layer, int32_t station, const StationLabel& label) {
  size_t index = Index(layer, station);
  if (times_[index] == -1) reached_[layer].push_back(station);
  labels_[index] = label;
  times_[index] = label.time;
}

void SearchLayers::Fold(int32_t phase, int32_t layer) {
  for (int32_t station : reached_[layer]) {
    earliest_[phase][station] = std::min(earliest_[phase][station], Time(layer, station));
  }
}
