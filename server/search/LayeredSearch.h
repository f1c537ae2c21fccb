#pragma once

#include <cstdint>
#include <vector>

#include "search/BoardingMarks.h"
#include "search/FindJourney.h"
#include "search/SearchLayers.h"
#include "search/TimeToDestination.h"
#include "timetable/Timetable.h"

// Working storage of one search at a time, kept for the next.
struct SearchStorage {
  SearchLayers layers;
  BoardingMarks marks;
  TimeToDestination toDestination;
  std::vector<int32_t> scanFrom;  // per route: the first stop a pass scans it from, -1 = not scanned
  std::vector<int32_t> scanTo;    // per route: the last stop a pass boards at
  std::vector<int32_t> lastArrival;  // per route: its last stop at the destination, -1 = none
  std::vector<int32_t> destinationRoutes;  // the routes with a last stop at the destination
  std::vector<int32_t> scanned;   // the routes a pass scans
};

// A search by layers over the number of rides: layer k of a phase holds, per
// station, the earliest arrival found with exactly k rides, and among equal
// arrivals the ride that a search riding every departure of every station
// in turn would have written first. A pass rides each route once, from the
// first of its stops reached in the layer before, holding the earliest run
// caught so far.
class LayeredSearch final : private TriedStations {
 public:
  LayeredSearch(const Timetable& timetable, int32_t start, int32_t via, int32_t destination, int32_t transfers,
                SearchStorage& storage);

  int32_t Run(MinuteOfDay departure, Ride* rides);

 private:
  // Phase A holds what was reached before passing the via station, phase B
  // what was reached after it (or everything, without a via station).
  enum Phase { kPhaseA = 0, kPhaseB = 1 };

  // A run of a route caught on some day, and where it was boarded.
  struct HeldRide {
    int32_t run = -1;  // -1: no ride held
    int32_t dayShift = 0;
    int32_t from = -1;
    int32_t entry = -1;
    bool ComesBefore(const HeldRide& other) const;
  };

  int32_t Layer(Phase phase, int32_t k) const { return phase * layerCount_ + k; }
  // A station is tried from a layer when no earlier layer of its phase
  // reached it as early. Labels are written only where that holds, except at
  // the destination.
  int32_t TriedTime(int32_t phase, int32_t k, int32_t station) const override {
    int32_t time = layers_.Time(Layer(static_cast<Phase>(phase), k), station);
    if (time >= bound_ - storage_.toDestination.Minutes(station)) return -1;
    if (phase == kPhaseB && station == destination_ && EarlierAtDestination(k, time)) return -1;
    return time;
  }
  bool EarlierAtDestination(int32_t k, int32_t time) const;

  void Pass(Phase phase, int32_t k);
  void BoundByDestination(int32_t k, MinuteOfDay departure);
  void MarkArrivals(int32_t value);
  bool FewerStopsToDestination(Phase phase, int32_t k) const;
  void MarkRoutesToDestination(Phase phase, int32_t k);
  void MarkRoutesFromTriedStations(Phase phase, int32_t k);
  void MarkRoutesLeavingBefore(int32_t station, int32_t time, int32_t limit);
  void MarkRoute(int32_t route, int32_t position);
  void ScanRoute(Phase phase, int32_t k, int32_t route);
  bool KeepsHeldRide(const Routes::View& view, int32_t position, int32_t time, const HeldRide& held) const;
  void Catch(Phase phase, int32_t k, const Routes::View& view, int32_t position, int32_t time, HeldRide& held);
  bool Write(int32_t layer, const Routes::View& view, int32_t position, const HeldRide& ride, int32_t jump);
  void Offer(int32_t layer, int32_t station, int32_t time, const StationLabel& label, bool everyArrivalCounts);
  int32_t WalkBack(int32_t k, Ride* rides) const;

  const Timetable& timetable_;
  const Routes& routes_;
  const int32_t start_;
  const int32_t via_;
  const int32_t destination_;
  const int32_t layerCount_;  // L
  SearchStorage& storage_;
  SearchLayers& layers_;
  // Once the destination is reached at a time no skipped boarding can come
  // before, nothing at or after it can lead to a better journey, nor can a
  // station whose least time to the destination takes it there.
  int32_t bound_ = SearchLayers::kUnreachedTime;
  // Only rides to the destination are followed: in the last stage, whose
  // other labels are never read again, and when a layer's destination label
  // is found ahead of its full pass.
  bool onlyDestination_ = false;
};
