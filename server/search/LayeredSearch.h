#pragma once

#include <cstdint>
#include <optional>

#include "search/IndexedTimetable.h"
#include "search/Journey.h"
#include "search/SearchStorage.h"
#include "search/TriedStations.h"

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
    int32_t run = -1;  // -1: no ride held
    int32_t dayShift = 0;
    int32_t from = -1;
    int32_t entry = -1;
    bool ComesBefore(const HeldRide& other) const;
  };

  int32_t Layer(Phase phase, int32_t k) const { return layers_.GetLayer(phase, k); }
  int32_t TriedTime(Phase phase, int32_t k, int32_t station) const { return tried_.TriedTime(phase, k, station); }
  int32_t Bound() const { return tried_.GetBound(); }

  void Pass(Phase phase, int32_t k);
  void BoundByDestination(int32_t k);
  void MarkArrivals(int32_t value);
  bool FewerStopsToDestination(Phase phase, int32_t k) const;
  void MarkRoutesToDestination(Phase phase, int32_t k);
  void MarkRoutesFromTriedStations(Phase phase, int32_t k);
  void MarkRoutesLeavingBefore(int32_t station, int32_t time, int32_t limit);
  void MarkRoute(RouteIndex route, int32_t position);
  void ScanRoute(Phase phase, int32_t k, RouteIndex route);
  bool KeepsHeldRide(const Routes::View& view, int32_t position, int32_t time, const HeldRide& held) const;
  void Catch(Phase phase, int32_t k, const Routes::View& view, int32_t position, int32_t time, HeldRide& held);
  bool Write(int32_t layer, const Routes::View& view, int32_t position, const HeldRide& ride, int32_t jump);
  void Offer(int32_t layer, int32_t station, int32_t time, const StationLabel& label, bool everyArrivalCounts);
  Journey WalkBack(int32_t k) const;

  const Timetable& timetable_;
  const Routes& routes_;
  const int32_t start_;
  const int32_t via_;  // -1 for none
  const int32_t destination_;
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
