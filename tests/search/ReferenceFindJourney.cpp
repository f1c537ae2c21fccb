#include "ReferenceFindJourney.h"

#include <algorithm>
#include <vector>

namespace trasomat {

namespace {

// How a station was reached in one layer.
struct StationLabel {
  int32_t time;  // search time: day * 1440 + minute, counted from the departure day; -1 = unreached
  int32_t line;  // the line of the ride that reached it
  int32_t from;  // the station where that ride was boarded
  int32_t jump;  // L when the ride was boarded before the via station and passed it, else 0
};
constexpr StationLabel kUnreached{-1, -1, -1, -1};

// Phase A holds what was reached before passing the via station, phase B what
// was reached after it (or everything, without a via station).
enum Phase { kPhaseA = 0, kPhaseB = 1 };

// A search by layers over the number of rides: layer k of a phase holds, per
// station, the earliest arrival found with exactly k rides.
class LayeredSearch {
 public:
  LayeredSearch(const Timetable& timetable, const JourneyQuery& query)
      : timetable_(timetable),
        start_(query.start.value),
        via_(query.via ? query.via->value : -1),
        destination_(query.destination.value),
        departure_(query.departure),
        layerCount_(std::min(query.transfers, kMaxTransfers) + 2),
        stationCount_(timetable.GetStationCount()),
        firstLayer_(via_ >= 0 ? 0 : layerCount_),
        labels_(static_cast<size_t>(2 * layerCount_ - firstLayer_) * stationCount_, kUnreached),
        marks_(2 * static_cast<size_t>(timetable.GetLineCount()), 0) {}

  std::optional<Journey> Run();

 private:
  // Phase A's layers have the running numbers 0..L-1, phase B's L..2L-1.
  int32_t Layer(Phase phase, int32_t k) const { return phase * layerCount_ + k; }
  StationLabel& Label(int32_t layer, int32_t station) {
    return labels_[static_cast<size_t>(layer - firstLayer_) * stationCount_ + station];
  }
  int32_t& BoardingMark(Phase phase, LineIndex line) { return marks_[2 * static_cast<size_t>(line.value) + phase]; }

  void BuildLayer(Phase phase, int32_t k);
  bool ReachedEarlier(Phase phase, int32_t k, int32_t station, int32_t time);
  void RideLine(Phase phase, int32_t k, int32_t station, const Departure& departure, int32_t boardingDay);
  Ride ShownRide(LineIndex line, StationIndex boarding, StationIndex alighting) const;
  Journey WalkBack(int32_t k);

  const Timetable& timetable_;
  const int32_t start_;
  const int32_t via_;  // -1 for none
  const int32_t destination_;
  const MinuteOfDay departure_;
  const int32_t layerCount_;  // L
  const int32_t stationCount_;
  const int32_t firstLayer_;  // the lowest running number that exists
  std::vector<StationLabel> labels_;
  std::vector<int32_t> marks_;  // per phase and line: 1 + the day last boarded, 0 = never
};

std::optional<Journey> LayeredSearch::Run() {
  Label(Layer(via_ >= 0 ? kPhaseA : kPhaseB, 0), start_).time = departure_;

  int32_t bestArrival = -1;
  int32_t bestLayer = -1;
  int32_t stagesWithoutImprovement = 0;
  for (int32_t k = 1; k < layerCount_; ++k) {
    if (via_ >= 0) BuildLayer(kPhaseA, k);
    BuildLayer(kPhaseB, k);

    int32_t arrival = Label(Layer(kPhaseB, k), destination_).time;
    if (arrival != -1 && (bestArrival == -1 || arrival < bestArrival)) {
      bestArrival = arrival;
      bestLayer = k;
      stagesWithoutImprovement = 0;
    } else {
      ++stagesWithoutImprovement;
    }
    // Two stages in a row that brought nothing better end the search.
    if (bestArrival != -1 && stagesWithoutImprovement >= 2) break;
  }
  if (bestArrival == -1) return std::nullopt;
  return WalkBack(bestLayer);
}

// Builds layer k of a phase by boarding, at every station of layer k - 1,
// every departing line, latest departure first.
void LayeredSearch::BuildLayer(Phase phase, int32_t k) {
  for (int32_t station = 0; station < stationCount_; ++station) {
    int32_t time = Label(Layer(phase, k - 1), station).time;
    if (time == -1 || ReachedEarlier(phase, k, station, time)) continue;

    // A station a ride reached is left by a change, which takes its change
    // time; the start label of layer 0 is left without one.
    int32_t boarding = k > 1 ? time + timetable_.GetChangeMinutes(StationIndex{station}) : time;
    int32_t day = boarding / kMinutesPerDay;
    int32_t minute = boarding % kMinutesPerDay;
    const auto& departures = timetable_.GetDepartures(StationIndex{station});
    for (auto entry = departures.rbegin(); entry != departures.rend(); ++entry) {
      // A run that has left by then is taken the next day.
      int32_t boardingDay = entry->minute >= minute ? day : day + 1;
      int32_t& mark = BoardingMark(phase, entry->line);
      if (mark != 0 && mark < boardingDay) continue;
      mark = boardingDay + 1;
      RideLine(phase, k, station, *entry, boardingDay);
    }
  }
}

// Dominance: a station reached as early with fewer rides in this phase has had
// its departures tried from an earlier layer already.
bool LayeredSearch::ReachedEarlier(Phase phase, int32_t k, int32_t station, int32_t time) {
  for (int32_t j = 0; j <= k - 2; ++j) {
    int32_t earlier = Label(Layer(phase, j), station).time;
    if (earlier != -1 && earlier <= time) return true;
  }
  return false;
}

// Rides the line from its boarding stop to the end of its stop list, labelling
// every stop it reaches earlier than known. The boarding stop is the line's
// first stop at the station whose departure falls on the entry's minute.
void LayeredSearch::RideLine(Phase phase, int32_t k, int32_t station, const Departure& departure, int32_t boardingDay) {
  const auto& stops = timetable_.GetStops(departure.line);
  size_t boarding = 0;
  while (stops[boarding].station.value != station || stops[boarding].departure == kNoTime ||
         stops[boarding].departure % kMinutesPerDay != departure.minute) {
    ++boarding;
  }

  // A departure written past midnight (24:30) starts on the day before, so
  // that its search time is the boarding day's minute.
  int32_t reference = stops[boarding].departure;
  int32_t dayBase = (boardingDay - reference / kMinutesPerDay) * kMinutesPerDay;
  int32_t target = Layer(phase, k);
  int32_t jump = 0;

  for (size_t i = boarding + 1; i < stops.size(); ++i) {
    const StopTime& stop = stops[i];
    if (phase == kPhaseA && stop.station.value == via_) {
      target = Layer(kPhaseB, k);
      jump = layerCount_;
    }
    int32_t time = stop.arrival != kNoTime ? stop.arrival : stop.departure;
    if (time == kNoTime) continue;  // a stop without times is passed over
    if (time < reference) {         // midnight was passed since the previous stop
      dayBase += kMinutesPerDay;
      reference = time;
    }

    int32_t searchTime = dayBase + time;
    StationLabel& label = Label(target, stop.station.value);
    if (label.time == -1 || label.time > searchTime) {
      label = StationLabel{searchTime, departure.line.value, station, jump};
    }

    if (stop.departure != kNoTime) {
      if (stop.departure < reference) dayBase += kMinutesPerDay;  // midnight passed during the stop
      reference = stop.departure;
    }
  }
}

// A ride shows its line from the first stop at the boarding station through
// the first stop at the alighting station from there on.
Ride LayeredSearch::ShownRide(LineIndex line, StationIndex boarding, StationIndex alighting) const {
  std::span<const StopTime> stops = timetable_.GetStops(line);
  auto atStation = [](StationIndex station) {
    return [station](const StopTime& stop) { return stop.station == station; };
  };
  auto first = std::find_if(stops.begin(), stops.end(), atStation(boarding));
  auto last = std::find_if(first, stops.end(), atStation(alighting));
  return Ride{line, boarding, alighting, static_cast<int32_t>(first - stops.begin()),
              static_cast<int32_t>(last - stops.begin())};
}

Journey LayeredSearch::WalkBack(int32_t k) {
  Journey journey(k);
  int32_t layer = Layer(kPhaseB, k);
  int32_t station = destination_;
  for (int32_t n = k - 1; n >= 0; --n) {
    const StationLabel& label = Label(layer, station);
    journey[n] = ShownRide(LineIndex{label.line}, StationIndex{label.from}, StationIndex{station});
    layer = layer - 1 - label.jump;
    station = label.from;
  }
  return journey;
}

}  // namespace

std::optional<Journey> ReferenceFindJourney(const Timetable& timetable, const JourneyQuery& query) {
  if (query.transfers < 0) return std::nullopt;
  return LayeredSearch(timetable, query).Run();
}

}  // namespace trasomat
