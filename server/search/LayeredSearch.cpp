#include "search/LayeredSearch.h"

#include <algorithm>
#include <span>

namespace {

// Boarding marks skip only boardings on day 2 or later, so below this time a
// pass is the same whatever the marks hold.
constexpr int32_t kFirstSkippableTime = 2 * kMinutesPerDay;

}  // namespace

LayeredSearch::LayeredSearch(const Timetable& timetable, int32_t start, int32_t via, int32_t destination,
                             int32_t transfers, SearchStorage& storage)
    : routes_(timetable.GetRoutes()),
      start_(start),
      via_(via),
      destination_(destination),
      layerCount_(std::min(transfers, kMaxTransfers) + 2),
      storage_(storage),
      layers_(storage.layers) {
  layers_.Prepare(2 * layerCount_, timetable.GetStationCount());
  storage_.marks.Prepare(timetable.GetLineCount());
  storage_.scanFrom.resize(routes_.RouteCount(), -1);
  storage_.scanTo.resize(routes_.RouteCount(), -1);
  storage_.lastArrival.resize(routes_.RouteCount(), -1);
}

int32_t LayeredSearch::Run(MinuteOfDay departure, Ride* rides) {
  Phase startPhase = via_ >= 0 ? kPhaseA : kPhaseB;
  StationLabel startLabel;
  startLabel.time = departure;
  layers_.Set(Layer(startPhase, 0), start_, startLabel);
  layers_.Fold(startPhase, Layer(startPhase, 0));

  int32_t bestArrival = -1;
  int32_t bestLayer = -1;
  int32_t stagesWithoutImprovement = 0;
  for (int32_t k = 1; k < layerCount_; ++k) {
    if (k == layerCount_ - 1) {
      onlyDestination_ = true;
      MarkArrivals(1);
    }
    if (via_ >= 0) Pass(kPhaseA, k);
    Pass(kPhaseB, k);

    int32_t arrival = layers_.Time(Layer(kPhaseB, k), destination_);
    if (arrival != -1 && (bestArrival == -1 || arrival < bestArrival)) {
      bestArrival = arrival;
      bestLayer = k;
      stagesWithoutImprovement = 0;
    } else {
      ++stagesWithoutImprovement;
    }
    // Two stages in a row that brought nothing better end the search.
    if (bestArrival != -1 && stagesWithoutImprovement >= 2) break;

    if (via_ >= 0) layers_.Fold(kPhaseA, Layer(kPhaseA, k));
    layers_.Fold(kPhaseB, Layer(kPhaseB, k));
    if (bestArrival != -1 && bestArrival <= kFirstSkippableTime && routes_.RidesNeverGoBack()) bound_ = bestArrival;
  }
  if (onlyDestination_) MarkArrivals(-1);
  return bestArrival == -1 ? -1 : WalkBack(bestLayer, rides);
}

// Notes for each route its last stop at the destination, or (value -1) clears them.
void LayeredSearch::MarkArrivals(int32_t value) {
  for (const Routes::StationStop& stop : routes_.TimedStopsAt(destination_)) {
    int32_t& last = storage_.lastArrival[stop.route];
    last = value < 0 ? -1 : std::max(last, stop.position);
  }
}

// A station is tried from a layer when no earlier layer of its phase reached
// it as early. Labels are written only where that holds, except at the
// destination, whose every arrival counts.
int32_t LayeredSearch::TriedTime(int32_t phase, int32_t k, int32_t station) const {
  int32_t time = layers_.Time(Layer(static_cast<Phase>(phase), k), station);
  if (time == -1 || time >= bound_) return -1;
  if (phase == kPhaseB && station == destination_) {
    for (int32_t j = 0; j + 1 < k; ++j) {
      int32_t earlier = layers_.Time(Layer(kPhaseB, j), station);
      if (earlier != -1 && earlier <= time) return -1;
    }
  }
  return time;
}

// Builds layer k of a phase from layer k - 1: every route that departs from
// a tried station is scanned from the first such stop.
void LayeredSearch::Pass(Phase phase, int32_t k) {
  std::vector<int32_t>& scanFrom = storage_.scanFrom;
  std::vector<int32_t>& scanned = storage_.scanned;
  for (int32_t station : layers_.Reached(Layer(phase, k - 1))) {
    if (TriedTime(phase, k - 1, station) < 0) continue;
    for (const Routes::StationStop& stop : routes_.StopsAt(station)) {
      if (onlyDestination_ && storage_.lastArrival[stop.route] <= stop.position) continue;
      int32_t& from = scanFrom[stop.route];
      if (from == -1) scanned.push_back(stop.route);
      if (from == -1 || stop.position < from) from = stop.position;
      storage_.scanTo[stop.route] = std::max(storage_.scanTo[stop.route], stop.position);
    }
  }
  for (int32_t route : scanned) ScanRoute(phase, k, route);
  for (int32_t route : scanned) scanFrom[route] = storage_.scanTo[route] = -1;
  scanned.clear();
}

void LayeredSearch::ScanRoute(Phase phase, int32_t k, int32_t route) {
  HeldRide beforeVia;  // written into layer k of the phase
  HeldRide afterVia;   // phase A only: passed the via station, written into layer Bk
  Routes::View view = routes_.Route(route);
  int32_t lastTried = storage_.scanTo[route];
  int32_t end = onlyDestination_ ? storage_.lastArrival[route] + 1 : view.StopCount();
  for (int32_t p = storage_.scanFrom[route]; p < end; ++p) {
    if (p > lastTried && beforeVia.run < 0 && afterVia.run < 0) break;
    int32_t station = view.Station(p);
    if (phase == kPhaseA && station == via_) {
      if (beforeVia.run >= 0 && (afterVia.run < 0 || beforeVia.ComesBefore(afterVia))) afterVia = beforeVia;
      beforeVia = HeldRide{};
    }
    if (onlyDestination_) {
      if (station == destination_ && view.HasTime(p)) {
        if (phase == kPhaseB && beforeVia.run >= 0) Write(Layer(phase, k), view, p, beforeVia, 0);
        if (afterVia.run >= 0) Write(Layer(kPhaseB, k), view, p, afterVia, layerCount_);
      }
    } else if (view.HasTime(p)) {
      if (beforeVia.run >= 0 && !Write(Layer(phase, k), view, p, beforeVia, 0)) beforeVia = HeldRide{};
      if (afterVia.run >= 0 && !Write(Layer(kPhaseB, k), view, p, afterVia, layerCount_)) afterVia = HeldRide{};
    }
    if (view.Boardable(p)) {
      int32_t time = TriedTime(phase, k - 1, station);
      if (time >= 0) Catch(phase, k, view, p, time, beforeVia);
    }
  }
}

bool LayeredSearch::HeldRide::ComesBefore(const HeldRide& other) const {
  if (dayShift != other.dayShift) return dayShift < other.dayShift;
  if (run != other.run) return run < other.run;
  if (from != other.from) return from < other.from;
  return entry > other.entry;
}

// The earliest run of the route caught at the stop from `time` that the
// boarding marks let board; it replaces the held ride when it comes before.
// Later runs of the route come later at every stop, so the first run that
// does not come before the held ride ends the look.
void LayeredSearch::Catch(Phase phase, int32_t k, const Routes::View& view, int32_t position, int32_t time,
                          HeldRide& held) {
  int32_t runs = view.RunCount();
  std::span<const int32_t> minutes = view.MinutesInOrder(position);
  int32_t i = static_cast<int32_t>(std::lower_bound(minutes.begin(), minutes.end(), time % kMinutesPerDay) - minutes.begin());
  int32_t boardingDay = time / kMinutesPerDay;
  if (i == runs) {
    i = 0;
    ++boardingDay;
  }
  int32_t first = view.FirstByMinute(position);
  for (int32_t tries = 0; tries < runs; ++tries) {
    int32_t run = first + i < runs ? first + i : first + i - runs;
    int32_t departure = view.DepartureTime(position, run);
    int32_t boardingTime = boardingDay * kMinutesPerDay + minutes[i];
    if (boardingTime >= bound_) return;
    HeldRide caught{run, (boardingTime - departure) / kMinutesPerDay, view.Station(position),
                    view.Entry(position, run)};
    if (held.run >= 0 && !caught.ComesBefore(held)) return;
    if (boardingDay < 2 || !storage_.marks.Skips(routes_, *this, phase, k, view.Line(run), caught.from,
                                                 caught.entry, boardingDay)) {
      held = caught;
      return;
    }
    if (++i == runs) {
      i = 0;
      ++boardingDay;
    }
  }
}

// Returns false once the ride has reached the bound: with rides that never
// go back in time it can write nothing more.
bool LayeredSearch::Write(int32_t layer, const Routes::View& view, int32_t position, const HeldRide& ride,
                          int32_t jump) {
  int32_t station = view.Station(position);
  StationLabel label{ride.dayShift * kMinutesPerDay + view.Time(position, ride.run), view.Line(ride.run), ride.from,
                     jump, ride.entry, position};
  if (label.time >= bound_) return false;
  // A time no earlier than one of fewer rides would never be tried from.
  bool everyArrivalCounts = layer >= layerCount_ && station == destination_;
  if (!everyArrivalCounts && label.time >= layers_.Earliest(layer / layerCount_, station)) return true;
  int32_t currentTime = layers_.Time(layer, station);
  if (currentTime == -1 || label.time < currentTime ||
      (label.time == currentTime && label.ComesBefore(layers_.At(layer, station)))) {
    layers_.Set(layer, station, label);
  }
  return true;
}

int32_t LayeredSearch::WalkBack(int32_t k, Ride* rides) const {
  int32_t layer = Layer(kPhaseB, k);
  int32_t station = destination_;
  for (int32_t n = k - 1; n >= 0; --n) {
    const StationLabel& label = layers_.At(layer, station);
    rides[n] = Ride{label.line, label.from, station};
    layer = layer - 1 - label.jump;
    station = label.from;
  }
  return k;
}
