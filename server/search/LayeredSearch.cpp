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
    : timetable_(timetable),
      routes_(timetable.GetRoutes()),
      start_(start),
      via_(via),
      destination_(destination),
      layerCount_(std::min(transfers, kMaxTransfers) + 2),
      storage_(storage),
      layers_(storage.layers) {
  layers_.Prepare(layerCount_, timetable.GetStationCount());
  storage_.marks.Prepare(timetable.GetLineCount());
  storage_.toDestination.Prepare(timetable.GetStationCount());
  storage_.scanFrom.resize(routes_.RouteCount(), -1);
  storage_.scanTo.resize(routes_.RouteCount(), -1);
  storage_.lastArrival.resize(routes_.RouteCount(), -1);
}

int32_t LayeredSearch::Run(MinuteOfDay departure, Ride* rides) {
  Phase startPhase = via_ >= 0 ? kPhaseA : kPhaseB;
  layers_.Set(Layer(startPhase, 0), start_, departure, StationLabel{});

  int32_t bestArrival = -1;
  int32_t bestLayer = -1;
  int32_t stagesWithoutImprovement = 0;
  MarkArrivals(1);
  for (int32_t k = 1; k < layerCount_; ++k) {
    if (k == layerCount_ - 1) {
      onlyDestination_ = true;
    } else if (routes_.RidesNeverGoBack()) {
      BoundByDestination(k, departure);
    }
    if (via_ >= 0) Pass(kPhaseA, k);
    Pass(kPhaseB, k);

    int32_t arrival = layers_.Time(Layer(kPhaseB, k), destination_);
    if (arrival != SearchLayers::kUnreachedTime && (bestArrival == -1 || arrival < bestArrival)) {
      bestArrival = arrival;
      bestLayer = k;
      stagesWithoutImprovement = 0;
    } else {
      ++stagesWithoutImprovement;
    }
    // Two stages in a row that brought nothing better end the search.
    if (bestArrival != -1 && stagesWithoutImprovement >= 2) break;
  }
  MarkArrivals(-1);
  return bestArrival == -1 ? -1 : WalkBack(bestLayer, rides);
}

// The destination's label of layer k comes first, from the rides to it
// alone. When it is earlier than the bound and than any boarding the marks
// could skip, it becomes the bound, so that the full pass of layer k already
// leaves out what could not lead to a better journey.
void LayeredSearch::BoundByDestination(int32_t k, MinuteOfDay departure) {
  onlyDestination_ = true;
  if (via_ >= 0) Pass(kPhaseA, k);
  Pass(kPhaseB, k);
  onlyDestination_ = false;
  int32_t arrival = layers_.Time(Layer(kPhaseB, k), destination_);
  if (arrival >= bound_ || arrival > kFirstSkippableTime) return;
  // Search times never fall below the departure, so stations farther from
  // the destination than the first bound are never tried again.
  if (bound_ == SearchLayers::kUnreachedTime) storage_.toDestination.Compute(routes_, destination_, arrival - departure);
  bound_ = arrival;
}

// Notes for each route its last stop at the destination and lists the
// routes, or (value -1) clears them.
void LayeredSearch::MarkArrivals(int32_t value) {
  for (const Routes::StationStop& stop : routes_.TimedStopsAt(destination_)) {
    int32_t& last = storage_.lastArrival[stop.route];
    if (value >= 0 && last < 0) storage_.destinationRoutes.push_back(stop.route);
    last = value < 0 ? -1 : std::max(last, stop.position);
  }
  if (value < 0) storage_.destinationRoutes.clear();
}

// Every arrival at the destination is written, so there a time is tried only
// when no earlier layer reached it as early.
bool LayeredSearch::EarlierAtDestination(int32_t k, int32_t time) const {
  for (int32_t j = 0; j + 1 < k; ++j) {
    if (layers_.Time(Layer(kPhaseB, j), destination_) <= time) return true;
  }
  return false;
}

// A route is scanned from the first stop it was marked at and holds no ride
// past the last one unless caught before. Called for every route stop or
// departure of every tried station, so kept inline.
[[gnu::always_inline]] inline void LayeredSearch::MarkRoute(int32_t route, int32_t position) {
  if (onlyDestination_ && storage_.lastArrival[route] <= position) return;
  int32_t& from = storage_.scanFrom[route];
  if (from == -1) storage_.scanned.push_back(route);
  if (from == -1 || position < from) from = position;
  storage_.scanTo[route] = std::max(storage_.scanTo[route], position);
}

// Builds layer k of a phase from layer k - 1: every route that departs from
// a tried station is scanned from the first such stop.
void LayeredSearch::Pass(Phase phase, int32_t k) {
  if (onlyDestination_ && FewerStopsToDestination(phase, k)) {
    MarkRoutesToDestination(phase, k);
  } else {
    MarkRoutesFromTriedStations(phase, k);
  }
  std::vector<int32_t>& scanned = storage_.scanned;
  for (int32_t route : scanned) ScanRoute(phase, k, route);
  for (int32_t route : scanned) storage_.scanFrom[route] = storage_.scanTo[route] = -1;
  scanned.clear();
}

// Whether the routes to the destination have fewer stops before it than the
// stations reached have routes: either way marks the same routes.
bool LayeredSearch::FewerStopsToDestination(Phase phase, int32_t k) const {
  size_t toDestination = 0;
  for (int32_t route : storage_.destinationRoutes) toDestination += storage_.lastArrival[route];
  size_t fromReached = 0;
  for (int32_t station : layers_.Reached(Layer(phase, k - 1))) {
    fromReached += routes_.StopsAt(station).size();
    if (fromReached > toDestination) return true;
  }
  return false;
}

// Only a ride to the destination is followed, so a route to it is marked at
// its tried stops before its last arrival there. Routes leaving too late for
// the bound are marked too: their rides write nothing.
void LayeredSearch::MarkRoutesToDestination(Phase phase, int32_t k) {
  for (int32_t route : storage_.destinationRoutes) {
    const Routes::View& view = routes_.Route(route);
    int32_t last = storage_.lastArrival[route];
    for (int32_t p = 0; p < last; ++p) {
      if (view.Boardable(p) && TriedTime(phase, k - 1, view.Station(p)) >= 0) MarkRoute(route, p);
    }
  }
}

void LayeredSearch::MarkRoutesFromTriedStations(Phase phase, int32_t k) {
  for (int32_t station : layers_.Reached(Layer(phase, k - 1))) {
    int32_t time = TriedTime(phase, k - 1, station);
    if (time < 0) continue;
    if (bound_ == SearchLayers::kUnreachedTime) {
      for (const Routes::StationStop& stop : routes_.StopsAt(station)) MarkRoute(stop.route, stop.position);
    } else {
      MarkRoutesLeavingBefore(station, time, bound_ - storage_.toDestination.Minutes(station));
    }
  }
}

// A run boarded at `time` or later whose departure plus the least time to
// the destination is not before `limit` can bring nothing below the bound,
// so of a station's departures only those before it need mark their routes,
// when they are fewer than the routes that stop there.
void LayeredSearch::MarkRoutesLeavingBefore(int32_t station, int32_t time, int32_t limit) {
  std::span<const Routes::StationStop> stops = routes_.StopsAt(station);
  std::span<const Departure> departures = timetable_.GetDepartures(station);
  auto firstFrom = [&](int32_t minute) {
    return static_cast<size_t>(std::lower_bound(departures.begin(), departures.end(), minute,
                                                [](const Departure& d, int32_t m) { return d.minute < m; }) -
                               departures.begin());
  };
  int32_t minute = time % kMinutesPerDay;
  int32_t end = minute + (limit - time);  // may run into the next day
  size_t count = departures.size();
  size_t first = 0;
  if (end - minute < kMinutesPerDay) {
    first = firstFrom(minute);
    count = end <= kMinutesPerDay ? firstFrom(end) - first : departures.size() - first + firstFrom(end - kMinutesPerDay);
  }
  if (count >= stops.size()) {
    for (const Routes::StationStop& stop : stops) MarkRoute(stop.route, stop.position);
    return;
  }
  for (size_t i = first; count > 0; --count, ++i) {
    if (i == departures.size()) i = 0;
    MarkRoute(routes_.RouteOf(departures[i].line), departures[i].boardingStop);
  }
}

bool LayeredSearch::HeldRide::ComesBefore(const HeldRide& other) const {
  if (dayShift != other.dayShift) return dayShift < other.dayShift;
  if (run != other.run) return run < other.run;
  if (from != other.from) return from < other.from;
  return entry > other.entry;
}

// Runs of a route never tie or overtake, so the run caught at a stop from
// `time` is the held one when `time` falls after the run before it leaves
// the stop and no later than the held one leaves; it is a later one when
// `time` falls after the held one leaves. Either way only the held run
// boarded here, from a station that comes first, could come before it.
inline bool LayeredSearch::KeepsHeldRide(const Routes::View& view, int32_t position, int32_t time,
                                         const HeldRide& held) const {
  if (held.run < 0) return false;
  int32_t base = held.dayShift * kMinutesPerDay;
  if (time > base + view.DepartureTime(position, held.run)) return true;
  int32_t before = held.run > 0 ? base + view.DepartureTime(position, held.run - 1)
                                : base - kMinutesPerDay + view.DepartureTime(position, view.RunCount() - 1);
  return time > before &&
         !HeldRide{held.run, held.dayShift, view.Station(position), view.Entry(position, held.run)}.ComesBefore(held);
}

// Returns false once the ride has reached the bound: with rides that never
// go back in time it can write nothing more. Most arrivals come too late to
// be written, so they are told apart here and the rest is offered.
inline bool LayeredSearch::Write(int32_t layer, const Routes::View& view, int32_t position, const HeldRide& ride,
                                 int32_t jump) {
  int32_t time = ride.dayShift * kMinutesPerDay + view.Time(position, ride.run);
  if (time >= bound_) return false;
  int32_t station = view.Station(position);
  if (time >= bound_ - storage_.toDestination.Minutes(station)) return false;
  // A time no earlier than one of fewer rides would never be tried from, so
  // it is written only at the destination, whose every arrival counts. The
  // station's earliest time of the phase is that of an earlier layer or of
  // this one, which a ride as early may still win on the order of rides.
  bool everyArrivalCounts = layer >= layerCount_ && station == destination_;
  if (!everyArrivalCounts && time > layers_.Earliest(layer / layerCount_, station)) return true;
  Offer(layer, station, time, StationLabel{view.Line(ride.run), ride.from, jump, ride.entry, position},
        everyArrivalCounts);
  return true;
}

void LayeredSearch::Offer(int32_t layer, int32_t station, int32_t time, const StationLabel& label,
                          bool everyArrivalCounts) {
  int32_t currentTime = layers_.Time(layer, station);
  if (time > currentTime) return;
  if (time < currentTime) {
    if (everyArrivalCounts || time < layers_.Earliest(layer / layerCount_, station)) layers_.Set(layer, station, time, label);
  } else if (label.ComesBefore(layers_.At(layer, station))) {
    layers_.Set(layer, station, time, label);
  }
}

void LayeredSearch::ScanRoute(Phase phase, int32_t k, int32_t route) {
  HeldRide beforeVia;  // written into layer k of the phase
  HeldRide afterVia;   // phase A only: passed the via station, written into layer Bk
  const Routes::View& view = routes_.Route(route);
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
      if (time >= 0 && !KeepsHeldRide(view, p, time, beforeVia)) Catch(phase, k, view, p, time, beforeVia);
    }
  }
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
