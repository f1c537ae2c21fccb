#include "search/LayeredSearch.h"

#include <algorithm>
#include <span>

namespace trasomat {

namespace {

// Boarding marks skip only boardings on day 2 or later, so below this time a
// pass is the same whatever the marks hold.
constexpr SearchTime kFirstSkippableTime = 2 * kMinutesPerDay;

}  // namespace

LayeredSearch::LayeredSearch(const IndexedTimetable& timetable, const JourneyQuery& query, SearchStorage& storage)
    : timetable_(timetable.timetable),
      routes_(timetable.routes),
      start_(query.start),
      via_(query.via),
      destination_(query.destination),
      departure_(query.departure),
      layerCount_(std::min(query.transfers, kMaxTransfers) + 2),
      storage_(storage),
      layers_(storage.layers),
      tried_(storage.layers, storage.toDestination, destination_,
             IndexedSpan<StationIndex, int32_t>(timetable.timetable.GetAllChangeMinutes())) {
  layers_.Prepare(layerCount_, timetable_.GetStationCount());
  storage_.marks.Prepare(timetable_.GetLineCount());
  storage_.toDestination.Prepare(timetable_.GetStationCount());
  for (IndexedVector<RouteIndex, int32_t>* stops : {&storage_.scanFrom, &storage_.scanTo, &storage_.lastArrival})
    stops->Resize(routes_.GetRouteCount(), SearchStorage::kNoStop);
}

std::optional<Journey> LayeredSearch::Run() {
  Phase startPhase = via_ ? kPhaseA : kPhaseB;
  layers_.Set(Layer(startPhase, 0), start_, departure_, StationLabel{});

  SearchTime bestArrival = kNever;
  int32_t bestLayer = 0;
  int32_t stagesWithoutImprovement = 0;
  MarkArrivals();
  for (int32_t k = 1; k < layerCount_; ++k) {
    if (k == layerCount_ - 1) {
      onlyDestination_ = true;
    } else if (routes_.RidesNeverGoBack()) {
      BoundByDestination(k);
    }
    if (via_) Pass(kPhaseA, k);
    Pass(kPhaseB, k);

    SearchTime arrival = layers_.GetTime(Layer(kPhaseB, k), destination_);
    if (arrival < bestArrival) {
      bestArrival = arrival;
      bestLayer = k;
      stagesWithoutImprovement = 0;
    } else {
      ++stagesWithoutImprovement;
    }
    // Two stages in a row that brought nothing better end the search.
    if (bestArrival != kNever && stagesWithoutImprovement >= 2) break;
  }
  ClearArrivals();
  if (bestArrival == kNever) return std::nullopt;
  return WalkBack(bestLayer);
}

// The destination's label of layer k comes first, from the rides to it
// alone. When it is earlier than the bound and than any boarding the marks
// could skip, it becomes the bound, so that the full pass of layer k already
// leaves out what could not lead to a better journey.
void LayeredSearch::BoundByDestination(int32_t k) {
  onlyDestination_ = true;
  if (via_) Pass(kPhaseA, k);
  Pass(kPhaseB, k);
  onlyDestination_ = false;
  SearchTime arrival = layers_.GetTime(Layer(kPhaseB, k), destination_);
  if (arrival >= Bound() || arrival > kFirstSkippableTime) return;
  // Search times never fall below the departure, so stations farther from
  // the destination than the first bound are never tried again.
  if (Bound() == kNever) storage_.toDestination.Compute(routes_, destination_, arrival - departure_);
  tried_.SetBound(arrival);
}

// Notes for each route its last stop at the destination and lists the routes.
void LayeredSearch::MarkArrivals() {
  for (const StationStop& stop : routes_.GetTimedStopsAt(destination_)) {
    int32_t& last = storage_.lastArrival[stop.route];
    if (last == SearchStorage::kNoStop) storage_.destinationRoutes.push_back(stop.route);
    last = std::max(last, stop.position);
  }
}

void LayeredSearch::ClearArrivals() {
  for (RouteIndex route : storage_.destinationRoutes) storage_.lastArrival[route] = SearchStorage::kNoStop;
  storage_.destinationRoutes.clear();
}

// A route is scanned from the first stop it was marked at and holds no ride
// past the last one unless caught before. Called for every route stop or
// departure of every tried station, so kept inline.
[[gnu::always_inline]] inline void LayeredSearch::MarkRoute(RouteIndex route, int32_t position) {
  if (onlyDestination_ && storage_.lastArrival[route] <= position) return;
  int32_t& from = storage_.scanFrom[route];
  if (from == SearchStorage::kNoStop) storage_.scanned.push_back(route);
  if (from == SearchStorage::kNoStop || position < from) from = position;
  int32_t& to = storage_.scanTo[route];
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
  for (RouteIndex route : scanned) storage_.scanFrom[route] = storage_.scanTo[route] = SearchStorage::kNoStop;
  scanned.clear();
}

// Whether the routes to the destination have fewer stops before it than the
// stations reached have routes: either way marks the same routes.
bool LayeredSearch::FewerStopsToDestination(Phase phase, int32_t k) const {
  size_t toDestination = 0;
  for (RouteIndex route : storage_.destinationRoutes) toDestination += storage_.lastArrival[route];
  size_t fromReached = 0;
  for (StationIndex station : layers_.GetReached(Layer(phase, k - 1))) {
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
    const RouteView& view = routes_.GetRoute(route);
    int32_t last = storage_.lastArrival[route];
    for (int32_t p = 0; p < last; ++p) {
      if (view.IsBoardable(p) && TriedTime(phase, k - 1, view.GetStation(p)) != kNever) MarkRoute(route, p);
    }
  }
}

void LayeredSearch::MarkRoutesFromTriedStations(Phase phase, int32_t k) {
  for (StationIndex station : layers_.GetReached(Layer(phase, k - 1))) {
    SearchTime time = tried_.BoardingTime(phase, k - 1, station);
    if (time == kNever) continue;
    if (Bound() == kNever) {
      for (const StationStop& stop : routes_.GetStopsAt(station)) MarkRoute(stop.route, stop.position);
      continue;
    }
    // A change may take the station past what could still come in time.
    SearchTime limit = Bound() - storage_.toDestination.GetMinutes(station);
    if (time < limit) MarkRoutesLeavingBefore(station, time, limit);
  }
}

// A run boarded at `time` or later whose departure plus the least time to
// the destination is not before `limit` can bring nothing below the bound,
// so of a station's departures only those before it need mark their routes,
// when they are fewer than the routes that stop there.
void LayeredSearch::MarkRoutesLeavingBefore(StationIndex station, SearchTime time, SearchTime limit) {
  std::span<const StationStop> stops = routes_.GetStopsAt(station);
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
    count =
        end <= kMinutesPerDay ? firstFrom(end) - first : departures.size() - first + firstFrom(end - kMinutesPerDay);
  }
  if (count >= stops.size()) {
    for (const StationStop& stop : stops) MarkRoute(stop.route, stop.position);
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
inline bool LayeredSearch::KeepsHeldRide(const RouteView& view, int32_t position, SearchTime time,
                                         const HeldRide& held) const {
  if (!held.IsHeld()) return false;
  SearchTime base = held.dayShift * kMinutesPerDay;
  if (time > base + view.GetDepartureTime(position, held.run)) return true;
  SearchTime before = held.run > 0 ? base + view.GetDepartureTime(position, held.run - 1)
                                   : base - kMinutesPerDay + view.GetDepartureTime(position, view.GetRunCount() - 1);
  return time > before &&
         !HeldRide{held.run, held.dayShift, view.GetStation(position), view.GetEntry(position, held.run)}.ComesBefore(
             held);
}

// Returns false once the ride has reached the bound: with rides that never
// go back in time it can write nothing more. Most arrivals come too late to
// be written, so they are told apart here and the rest is offered.
inline bool LayeredSearch::Write(int32_t layer, const RouteView& view, int32_t position, const HeldRide& ride,
                                 int32_t jump) {
  SearchTime time = ride.dayShift * kMinutesPerDay + view.GetTime(position, ride.run);
  if (time >= Bound()) return false;
  StationIndex station = view.GetStation(position);
  if (time >= Bound() - storage_.toDestination.GetMinutes(station)) return false;
  // A time no earlier than one of fewer rides would never be tried from, so
  // it is written only at the destination, whose every arrival counts. The
  // station's earliest time of the phase is that of an earlier layer or of
  // this one, which a ride as early may still win on the order of rides.
  bool everyArrivalCounts = layer >= layerCount_ && station == destination_;
  if (!everyArrivalCounts && time > layers_.GetEarliest(layer / layerCount_, station)) return true;
  Offer(layer, station, time, StationLabel{view.GetLine(ride.run), ride.from, jump, ride.entry, position},
        everyArrivalCounts);
  return true;
}

void LayeredSearch::Offer(int32_t layer, StationIndex station, SearchTime time, const StationLabel& label,
                          bool everyArrivalCounts) {
  SearchTime currentTime = layers_.GetTime(layer, station);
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
  const RouteView& view = routes_.GetRoute(route);
  int32_t lastTried = storage_.scanTo[route];
  int32_t end = onlyDestination_ ? storage_.lastArrival[route] + 1 : view.GetStopCount();
  for (int32_t p = storage_.scanFrom[route]; p < end; ++p) {
    if (p > lastTried && !beforeVia.IsHeld() && !afterVia.IsHeld()) break;
    StationIndex station = view.GetStation(p);
    if (phase == kPhaseA && station == *via_) {
      if (beforeVia.IsHeld() && (!afterVia.IsHeld() || beforeVia.ComesBefore(afterVia))) afterVia = beforeVia;
      beforeVia = HeldRide{};
    }
    if (onlyDestination_) {
      if (station == destination_ && view.HasTime(p)) {
        if (phase == kPhaseB && beforeVia.IsHeld()) Write(Layer(phase, k), view, p, beforeVia, 0);
        if (afterVia.IsHeld()) Write(Layer(kPhaseB, k), view, p, afterVia, layerCount_);
      }
    } else if (view.HasTime(p)) {
      if (beforeVia.IsHeld() && !Write(Layer(phase, k), view, p, beforeVia, 0)) beforeVia = HeldRide{};
      if (afterVia.IsHeld() && !Write(Layer(kPhaseB, k), view, p, afterVia, layerCount_)) afterVia = HeldRide{};
    }
    if (view.IsBoardable(p)) {
      SearchTime time = tried_.BoardingTime(phase, k - 1, station);
      if (time != kNever && !KeepsHeldRide(view, p, time, beforeVia)) Catch(phase, k, view, p, time, beforeVia);
    }
  }
}

// The earliest run of the route caught at the stop from `time` that the
// boarding marks let board; it replaces the held ride when it comes before.
// Later runs of the route come later at every stop, so the first run that
// does not come before the held ride ends the look.
void LayeredSearch::Catch(Phase phase, int32_t k, const RouteView& view, int32_t position, SearchTime time,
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
    SearchTime departure = view.GetDepartureTime(position, run);
    SearchTime boardingTime = boardingDay * kMinutesPerDay + minutes[i];
    if (boardingTime >= Bound()) return;
    HeldRide caught{run, (boardingTime - departure) / kMinutesPerDay, view.GetStation(position),
                    view.GetEntry(position, run)};
    if (held.IsHeld() && !caught.ComesBefore(held)) return;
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
  StationIndex station = destination_;
  for (int32_t n = k - 1; n >= 0; --n) {
    const StationLabel& label = layers_.GetLabel(layer, station);
    // A ride is shown from the line's first call at the boarding station
    // (see ShownStops), as journeys have always been shown: on a line that
    // calls there twice, that may be a call before the one the search
    // boarded at. So the walk goes back from a call the search knows, the
    // stop its departure entry was written at, and from where the station
    // was reached to the first call at it from there on.
    int32_t written = timetable_.GetDepartures(label.from)[label.entry].stop;
    int32_t shownFrom = routes_.GetFirstCallFrom(label.line, written, 0);
    journey[n] =
        Ride{label.line, label.from, station, shownFrom, routes_.GetFirstCallFrom(label.line, label.stop, shownFrom)};
    layer = layer - 1 - label.jump;
    station = label.from;
  }
  return journey;
}

}  // namespace trasomat
