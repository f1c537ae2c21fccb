#include "search/LayeredSearch.h"

#include <algorithm>
#include <span>

namespace {

// Boarding marks skip only boardings on day 2 or later, so below this time a
// pass is the same whatever the marks hold.
constexpr int32_t kFirstSkippableTime = 2 * kMinutesPerDay;

}  // namespace

LayeredSearch::LayeredSearch(const IndexedTimetable& timetable, const JourneyQuery& query, SearchStorage& storage)
    : timetable_(timetable.timetable),
      routes_(timetable.routes),
      start_(query.start.value),
      via_(query.via ? query.via->value : -1),
      destination_(query.destination.value),
      departure_(query.departure),
      layerCount_(std::min(query.transfers, kMaxTransfers) + 2),
      storage_(storage),
      layers_(storage.layers),
      tried_(storage.layers, storage.toDestination, destination_, timetable.timetable.GetAllChangeMinutes()) {
  layers_.Prepare(layerCount_, timetable_.GetStationCount());
  storage_.marks.Prepare(timetable_.GetLineCount());
  storage_.toDestination.Prepare(timetable_.GetStationCount());
  storage_.scanFrom.resize(routes_.GetRouteCount(), -1);
  storage_.scanTo.resize(routes_.GetRouteCount(), -1);
  storage_.lastArrival.resize(routes_.GetRouteCount(), -1);
}

std::optional<Journey> LayeredSearch::Run() {
  Phase startPhase = via_ >= 0 ? kPhaseA : kPhaseB;
  layers_.Set(Layer(startPhase, 0), start_, departure_, StationLabel{});

  int32_t bestArrival = -1;
  int32_t bestLayer = -1;
  int32_t stagesWithoutImprovement = 0;
  MarkArrivals(1);
  for (int32_t k = 1; k < layerCount_; ++k) {
    if (k == layerCount_ - 1) {
      onlyDestination_ = true;
    } else if (routes_.RidesNeverGoBack()) {
      BoundByDestination(k);
    }
    if (via_ >= 0) Pass(kPhaseA, k);
    Pass(kPhaseB, k);

    int32_t arrival = layers_.GetTime(Layer(kPhaseB, k), destination_);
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
  if (bestArrival == -1) return std::nullopt;
  return WalkBack(bestLayer);
}

// The destination's label of layer k comes first, from the rides to it
// alone. When it is earlier than the bound and than any boarding the marks
// could skip, it becomes the bound, so that the full pass of layer k already
// leaves out what could not lead to a better journey.
void LayeredSearch::BoundByDestination(int32_t k) {
  onlyDestination_ = true;
  if (via_ >= 0) Pass(kPhaseA, k);
  Pass(kPhaseB, k);
  onlyDestination_ = false;
  int32_t arrival = layers_.GetTime(Layer(kPhaseB, k), destination_);
  if (arrival >= Bound() || arrival > kFirstSkippableTime) return;
  // Search times never fall below the departure, so stations farther from
  // the destination than the first bound are never tried again.
  if (Bound() == SearchLayers::kUnreachedTime)
    storage_.toDestination.Compute(routes_, destination_, arrival - departure_);
  tried_.SetBound(arrival);
}

// Notes for each route its last stop at the destination and lists the
// routes, or (value -1) clears them.
void LayeredSearch::MarkArrivals(int32_t value) {
  for (const Routes::StationStop& stop : routes_.GetTimedStopsAt(destination_)) {
    int32_t& last = storage_.lastArrival[stop.route.value];
    if (value >= 0 && last < 0) storage_.destinationRoutes.push_back(stop.route);
    last = value < 0 ? -1 : std::max(last, stop.position);
  }
  if (value < 0) storage_.destinationRoutes.clear();
}

// A route is scanned from the first stop it was marked at and holds no ride
// past the last one unless caught before. Called for every route stop or
// departure of every tried station, so kept inline.
[[gnu::always_inline]] inline void LayeredSearch::MarkRoute(RouteIndex route, int32_t position) {
  if (onlyDestination_ && storage_.lastArrival[route.value] <= position) return;
  int32_t& from = storage_.scanFrom[route.value];
  if (from == -1) storage_.scanned.push_back(route);
  if (from == -1 || position < from) from = position;
  int32_t& to = storage_.scanTo[route.value];
  to = std::max(to, position);
}

// Builds layer k of a phase from layer k - 1: every route that departs from
// a tried station is scanned from the first such stop.
void LayeredSearch::Pass(Phase phase, int32_t k) {
  if (onlyDestination_ && FewerStopsToDestination(phase, k)) {
    MarkRoutesToDestination(phase, k);
  } else {
    MarkRoutesFromTriedStations(phase, k);
  }
  std::vector<RouteIndex>& scanned = storage_.scanned;
  for (RouteIndex route : scanned) ScanRoute(phase, k, route);
  for (RouteIndex route : scanned) storage_.scanFrom[route.value] = storage_.scanTo[route.value] = -1;
  scanned.clear();
}

// Whether the routes to the destination have fewer stops before it than the
// stations reached have routes: either way marks the same routes.
bool LayeredSearch::FewerStopsToDestination(Phase phase, int32_t k) const {
  size_t toDestination = 0;
  for (RouteIndex route : storage_.destinationRoutes) toDestination += storage_.lastArrival[route.value];
  size_t fromReached = 0;
  for (int32_t station : layers_.GetReached(Layer(phase, k - 1))) {
    fromReached += routes_.GetStopsAt(station).size();
    if (fromReached > toDestination) return true;
  }
  return false;
}

// Only a ride to the destination is followed, so a route to it is marked at
// its tried stops before its last arrival there. Routes leaving too late for
// the bound are marked too: their rides write nothing.
void LayeredSearch::MarkRoutesToDestination(Phase phase, int32_t k) {
  for (RouteIndex route : storage_.destinationRoutes) {
    const Routes::View& view = routes_.GetRoute(route);
    int32_t last = storage_.lastArrival[route.value];
    for (int32_t p = 0; p < last; ++p) {
      if (view.IsBoardable(p) && TriedTime(phase, k - 1, view.GetStation(p)) >= 0) MarkRoute(route, p);
    }
  }
}

void LayeredSearch::MarkRoutesFromTriedStations(Phase phase, int32_t k) {
  for (int32_t station : layers_.GetReached(Layer(phase, k - 1))) {
    int32_t time = tried_.BoardingTime(phase, k - 1, station);
    if (time < 0) continue;
    if (Bound() == SearchLayers::kUnreachedTime) {
      for (const Routes::StationStop& stop : routes_.GetStopsAt(station)) MarkRoute(stop.route, stop.position);
      continue;
    }
    // A change may take the station past what could still come in time.
    int32_t limit = Bound() - storage_.toDestination.GetMinutes(station);
    if (time < limit) MarkRoutesLeavingBefore(station, time, limit);
  }
}

// A run boarded at `time` or later whose departure plus the least time to
// the destination is not before `limit` can bring nothing below the bound,
// so of a station's departures only those before it need mark their routes,
// when they are fewer than the routes that stop there.
void LayeredSearch::MarkRoutesLeavingBefore(int32_t station, int32_t time, int32_t limit) {
  std::span<const Routes::StationStop> stops = routes_.GetStopsAt(station);
  std::span<const Departure> departures = timetable_.GetDepartures(StationIndex{station});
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
    count =
        end <= kMinutesPerDay ? firstFrom(end) - first : departures.size() - first + firstFrom(end - kMinutesPerDay);
  }
  if (count >= stops.size()) {
    for (const Routes::StationStop& stop : stops) MarkRoute(stop.route, stop.position);
    return;
  }
  for (size_t i = first; count > 0; --count, ++i) {
    if (i == departures.size()) i = 0;
    const Departure& departure = departures[i];
    MarkRoute(routes_.GetRouteOf(departure.line), routes_.GetBoardingStop(departure.line, departure.stop));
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
  if (time > base + view.GetDepartureTime(position, held.run)) return true;
  int32_t before = held.run > 0 ? base + view.GetDepartureTime(position, held.run - 1)
                                : base - kMinutesPerDay + view.GetDepartureTime(position, view.GetRunCount() - 1);
  return time > before &&
         !HeldRide{held.run, held.dayShift, view.GetStation(position), view.GetEntry(position, held.run)}.ComesBefore(
             held);
}

// Returns false once the ride has reached the bound: with rides that never
// go back in time it can write nothing more. Most arrivals come too late to
// be written, so they are told apart here and the rest is offered.
inline bool LayeredSearch::Write(int32_t layer, const Routes::View& view, int32_t position, const HeldRide& ride,
                                 int32_t jump) {
  int32_t time = ride.dayShift * kMinutesPerDay + view.GetTime(position, ride.run);
  if (time >= Bound()) return false;
  int32_t station = view.GetStation(position);
  if (time >= Bound() - storage_.toDestination.GetMinutes(station)) return false;
  // A time no earlier than one of fewer rides would never be tried from, so
  // it is written only at the destination, whose every arrival counts. The
  // station's earliest time of the phase is that of an earlier layer or of
  // this one, which a ride as early may still win on the order of rides.
  bool everyArrivalCounts = layer >= layerCount_ && station == destination_;
  if (!everyArrivalCounts && time > layers_.GetEarliest(layer / layerCount_, station)) return true;
  Offer(layer, station, time, StationLabel{view.GetLine(ride.run).value, ride.from, jump, ride.entry, position},
        everyArrivalCounts);
  return true;
}

void LayeredSearch::Offer(int32_t layer, int32_t station, int32_t time, const StationLabel& label,
                          bool everyArrivalCounts) {
  int32_t currentTime = layers_.GetTime(layer, station);
  if (time > currentTime) return;
  if (time < currentTime) {
    if (everyArrivalCounts || time < layers_.GetEarliest(layer / layerCount_, station))
      layers_.Set(layer, station, time, label);
  } else if (label.ComesBefore(layers_.GetLabel(layer, station))) {
    layers_.Set(layer, station, time, label);
  }
}

void LayeredSearch::ScanRoute(Phase phase, int32_t k, RouteIndex route) {
  HeldRide beforeVia;  // written into layer k of the phase
  HeldRide afterVia;   // phase A only: passed the via station, written into layer Bk
  const Routes::View& view = routes_.GetRoute(route);
  int32_t lastTried = storage_.scanTo[route.value];
  int32_t end = onlyDestination_ ? storage_.lastArrival[route.value] + 1 : view.GetStopCount();
  for (int32_t p = storage_.scanFrom[route.value]; p < end; ++p) {
    if (p > lastTried && beforeVia.run < 0 && afterVia.run < 0) break;
    int32_t station = view.GetStation(p);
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
    if (view.IsBoardable(p)) {
      int32_t time = tried_.BoardingTime(phase, k - 1, station);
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
  int32_t runs = view.GetRunCount();
  std::span<const int32_t> minutes = view.GetMinutesInOrder(position);
  int32_t i =
      static_cast<int32_t>(std::lower_bound(minutes.begin(), minutes.end(), time % kMinutesPerDay) - minutes.begin());
  int32_t boardingDay = time / kMinutesPerDay;
  if (i == runs) {
    i = 0;
    ++boardingDay;
  }
  int32_t first = view.GetFirstByMinute(position);
  for (int32_t tries = 0; tries < runs; ++tries) {
    int32_t run = first + i < runs ? first + i : first + i - runs;
    int32_t departure = view.GetDepartureTime(position, run);
    int32_t boardingTime = boardingDay * kMinutesPerDay + minutes[i];
    if (boardingTime >= Bound()) return;
    HeldRide caught{run, (boardingTime - departure) / kMinutesPerDay, view.GetStation(position),
                    view.GetEntry(position, run)};
    if (held.run >= 0 && !caught.ComesBefore(held)) return;
    if (boardingDay < 2 ||
        !storage_.marks.Skips(routes_, tried_, phase, k, view.GetLine(run), caught.from, caught.entry, boardingDay)) {
      held = caught;
      return;
    }
    if (++i == runs) {
      i = 0;
      ++boardingDay;
    }
  }
}

Journey LayeredSearch::WalkBack(int32_t k) const {
  Journey journey(k);
  int32_t layer = Layer(kPhaseB, k);
  int32_t station = destination_;
  for (int32_t n = k - 1; n >= 0; --n) {
    const StationLabel& label = layers_.GetLabel(layer, station);
    journey[n] = Ride{LineIndex{label.line}, StationIndex{label.from}, StationIndex{station}};
    layer = layer - 1 - label.jump;
    station = label.from;
  }
  return journey;
}
