#pragma once

#include <cstdint>
#include <optional>

#include "search/IndexedTimetable.h"
#include "search/Journey.h"
#include "search/SearchStorage.h"
#include "search/TriedStations.h"

namespace trasomat {

// A search by layers over the number of rides: layer k of a phase holds, per
// station, the earliest arrival found with exactly k rides, and among equal
// arrivals the ride that a search riding every departure of every station
// in turn would have written first. A pass rides each route once, from the
// first of its stops reached in the layer before, holding the earliest run
// caught so far.
class LayeredSearch final {
 public:
  // The query's transfers are 0 or more.
  LayeredSearch(const IndexedTimetable& timetable, const JourneyQuery& query, SearchStorage& storage);

  std::optional<Journey> Run();

 private:
  // A run of a route caught on some day, and where it was boarded.
  struct HeldRide {
    static constexpr int32_t kNoRun = -1;
    int32_t run = kNoRun;
    int32_t dayShift = 0;
    StationIndex from{-1};
    int32_t entry = -1;
    bool IsHeld() const { return run != kNoRun; }
    bool ComesBefore(const HeldRide& other) const;
  };

  int32_t Layer(Phase phase, int32_t k) const { return layers_.GetLayer(phase, k); }
  SearchTime TriedTime(Phase phase, int32_t k, StationIndex station) const {
    return tried_.TriedTime(phase, k, station);
  }
  SearchTime Bound() const { return tried_.GetBound(); }

  void Pass(Phase phase, int32_t k);
  void BoundByDestination(int32_t k);
  void MarkArrivals();
  void ClearArrivals();
  bool FewerStopsToDestination(Phase phase, int32_t k) const;
  void MarkRoutesToDestination(Phase phase, int32_t k);
  void MarkRoutesFromTriedStations(Phase phase, int32_t k);
  void MarkRoutesLeavingBefore(StationIndex station, SearchTime time, SearchTime limit);
  void MarkRoute(RouteIndex route, int32_t position);
  void ScanRoute(Phase phase, int32_t k, RouteIndex route);
  bool KeepsHeldRide(const RouteView& view, int32_t position, SearchTime time, const HeldRide& held) const;
  void Catch(Phase phase, int32_t k, const RouteView& view, int32_t position, SearchTime time, HeldRide& held);
  bool Write(int32_t layer, const RouteView& view, int32_t position, const HeldRide& ride, int32_t jump);
  void Offer(int32_t layer, StationIndex station, SearchTime time, const StationLabel& label, bool everyArrivalCounts);
  Journey WalkBack(int32_t k) const;

  const Timetable& timetable_;
  const Routes& routes_;
  const StationIndex start_;
  const std::optional<StationIndex> via_;
  const StationIndex destination_;
  const MinuteOfDay departure_;
  const int32_t layerCount_;  // L
  SearchStorage& storage_;
  SearchLayers& layers_;
  TriedStations tried_;
  // Only rides to the destination are followed: in the last stage, whose
  // other labels are never read again, and when a layer's destination label
  // is found ahead of its full pass.
  bool onlyDestination_ = false;
};

}  // namespace trasomat
