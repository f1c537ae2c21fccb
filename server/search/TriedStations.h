#pragma once

#include <cstdint>

#include "search/SearchLayers.h"
#include "search/TimeToDestination.h"

namespace trasomat {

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
  TriedStations(const SearchLayers& layers, const TimeToDestination& toDestination, StationIndex destination,
                IndexedSpan<StationIndex, int32_t> changeMinutes)
      : layers_(layers), toDestination_(toDestination), destination_(destination), changeMinutes_(changeMinutes) {}

  // The time of the station in layer k of the phase when the pass that
  // builds layer k + 1 tries its departures, or kNever when it is not tried.
  SearchTime TriedTime(Phase phase, int32_t k, StationIndex station) const {
    SearchTime time = layers_.GetTime(layers_.GetLayer(phase, k), station);
    if (time >= bound_ - toDestination_.GetMinutes(station)) return kNever;
    if (phase == kPhaseB && station == destination_ && EarlierAtDestination(k, time)) return kNever;
    return time;
  }

  // The time from which the station's departures are boarded, or kNever when it
  // is not tried: a ride reached it, so boarding another is a change, which
  // takes the station's change time. Only the start (layer 0) is left
  // without a change. The label and the dominance test keep the time the
  // station was reached.
  SearchTime BoardingTime(Phase phase, int32_t k, StationIndex station) const {
    SearchTime time = TriedTime(phase, k, station);
    if (time == kNever || k == 0 || changeMinutes_.IsEmpty()) return time;
    return time + changeMinutes_[station];
  }

  // Nothing at or after the bound is tried or written.
  SearchTime GetBound() const { return bound_; }
  void SetBound(SearchTime bound) { bound_ = bound; }

 private:
  bool EarlierAtDestination(int32_t k, SearchTime time) const {
    for (int32_t j = 0; j + 1 < k; ++j) {
      if (layers_.GetTime(layers_.GetLayer(kPhaseB, j), destination_) <= time) return true;
    }
    return false;
  }

  const SearchLayers& layers_;
  const TimeToDestination& toDestination_;
  const StationIndex destination_;
  const IndexedSpan<StationIndex, int32_t> changeMinutes_;
  SearchTime bound_ = kNever;
};

}  // namespace trasomat
