#pragma once

#include <cstdint>
#include <span>

#include "search/SearchLayers.h"
#include "search/TimeToDestination.h"

// Which stations of a layer a pass boards from, and from what time. A
// station is tried when no earlier layer of its phase reached it as early
// (labels are written only where that holds, except at the destination,
// whose every arrival counts), and while its time plus its least time to the
// destination stays below the bound: once the destination is reached at a
// time no skipped boarding can come before, nothing at or after it can lead
// to a better journey.
class TriedStations {
 public:
  // `changeMinutes` per station, or empty when changes take no time.
  TriedStations(const SearchLayers& layers, const TimeToDestination& toDestination, int32_t destination,
                std::span<const int32_t> changeMinutes)
      : layers_(layers), toDestination_(toDestination), destination_(destination), changeMinutes_(changeMinutes) {}

  // The time of the station in layer k of the phase when the pass that
  // builds layer k + 1 tries its departures, or -1 when it is not tried.
  int32_t TriedTime(Phase phase, int32_t k, int32_t station) const {
    int32_t time = layers_.GetTime(layers_.GetLayer(phase, k), station);
    if (time >= bound_ - toDestination_.GetMinutes(station)) return -1;
    if (phase == kPhaseB && station == destination_ && EarlierAtDestination(k, time)) return -1;
    return time;
  }

  // The time from which the station's departures are boarded, or -1 when it
  // is not tried: a ride reached it, so boarding another is a change, which
  // takes the station's change time. Only the start (layer 0) is left
  // without a change. The label and the dominance test keep the time the
  // station was reached.
  int32_t BoardingTime(Phase phase, int32_t k, int32_t station) const {
    int32_t time = TriedTime(phase, k, station);
    if (time < 0 || k == 0 || changeMinutes_.empty()) return time;
    return time + changeMinutes_[station];
  }

  // Nothing at or after the bound is tried or written.
  int32_t GetBound() const { return bound_; }
  void SetBound(int32_t bound) { bound_ = bound; }

 private:
  bool EarlierAtDestination(int32_t k, int32_t time) const {
    for (int32_t j = 0; j + 1 < k; ++j) {
      if (layers_.GetTime(layers_.GetLayer(kPhaseB, j), destination_) <= time) return true;
    }
    return false;
  }

  const SearchLayers& layers_;
  const TimeToDestination& toDestination_;
  const int32_t destination_;
  const std::span<const int32_t> changeMinutes_;
  int32_t bound_ = SearchLayers::kUnreachedTime;
};
