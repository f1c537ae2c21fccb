#include "gtfs/StationNames.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <span>
#include <unordered_set>

#include "gtfs/TripTimes.h"

namespace {

constexpr double kEarthRadiusMeters = 6371000;
constexpr double kDegree = 3.14159265358979323846 / 180;
constexpr size_t kMaxLabelLength = 64;

std::vector<bool> PlacesCalledAt(const GtfsModel& model, const std::vector<Run>& runs) {
  std::vector<bool> used(model.stops.size(), false);
  std::vector<bool> tripSeen(model.trips.size(), false);
  for (const Run& run : runs) {
    if (tripSeen[static_cast<size_t>(run.trip)]) continue;
    tripSeen[static_cast<size_t>(run.trip)] = true;
    const std::span<const StopTimeRow> stops(model.stopTimes.data() + run.begin, run.end - run.begin);
    const CarryingStops carrying = *FindCarryingStops(stops);
    for (size_t i = carrying.first; i <= carrying.last; ++i) {
      if (!IsPassedOnly(stops[i])) used[static_cast<size_t>(model.stops[static_cast<size_t>(stops[i].stop)].place)] = true;
    }
  }
  return used;
}

// Without a position a place cannot be told apart, so it counts as near.
bool Near(const Stop& a, const Stop& b) {
  if (!a.hasPosition || !b.hasPosition) return true;
  const double x = (b.longitude - a.longitude) * kDegree * std::cos((a.latitude + b.latitude) / 2 * kDegree);
  const double y = (b.latitude - a.latitude) * kDegree;
  return std::sqrt(x * x + y * y) * kEarthRadiusMeters <= kSamePlaceMeters;
}

// Groups the places of one name: places near each other, directly or along
// a chain of near places, form one station. Returns for each place the
// first place of its group.
std::vector<size_t> GroupNearPlaces(const GtfsModel& model, const std::vector<int32_t>& places) {
  std::vector<size_t> leader(places.size());
  std::iota(leader.begin(), leader.end(), 0);
  auto find = [&leader](size_t i) {
    while (leader[i] != i) i = leader[i] = leader[leader[i]];
    return i;
  };
  for (size_t i = 0; i < places.size(); ++i) {
    for (size_t j = i + 1; j < places.size(); ++j) {
      if (Near(model.stops[static_cast<size_t>(places[i])], model.stops[static_cast<size_t>(places[j])])) {
        leader[find(j)] = find(i);
      }
    }
  }
  std::vector<size_t> first(places.size(), places.size());
  std::vector<size_t> group(places.size());
  for (size_t i = 0; i < places.size(); ++i) {
    size_t root = find(i);
    if (first[root] == places.size()) first[root] = i;
    group[i] = first[root];
  }
  return group;
}

std::string Label(const Stop& stop, TextConverter& text) {
  std::string label = text.Convert(stop.code.empty() ? stop.id : stop.code, TextUse::kStationName);
  if (label.empty()) label = text.Convert(stop.id, TextUse::kStationName);
  if (label.size() > kMaxLabelLength) label.resize(kMaxLabelLength);
  return label;
}

// The name itself when free, else with (2), (3) and so on behind it.
std::string Unique(const std::string& name, std::unordered_set<std::string>& taken) {
  std::string candidate = name;
  for (int copy = 2; !taken.insert(candidate).second; ++copy) candidate = name + " (" + std::to_string(copy) + ")";
  return candidate;
}

// The converted name of every place the runs call at; empty for the rest.
std::vector<std::string> NamePlaces(const GtfsModel& model, const std::vector<bool>& used, TextConverter& text,
                                    Report& report) {
  std::vector<std::string> names(model.stops.size());
  for (size_t place = 0; place < used.size(); ++place) {
    if (!used[place]) continue;
    const Stop& stop = model.stops[place];
    names[place] = text.Convert(stop.name, TextUse::kStationName);
    if (names[place].empty()) {
      report.Warn("stations without stop_name, named by stop_id", "stops.txt, row " + std::to_string(stop.row));
      names[place] = text.Convert(stop.id, TextUse::kStationName);
    }
  }
  return names;
}

// Names that a rider cannot tell apart: the same but for blanks and the case
// of ASCII letters ("12 AV/ 81 ST" and "12 Av/81 St").
std::string LooseKey(const std::string& name) {
  std::string key;
  for (char c : name) {
    if (c != ' ') key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return key;
}

// One station: near places whose names differ at most in blanks and case.
struct Station {
  std::vector<int32_t> places;  // in stops.txt order
  std::string name;             // the spelling most of its places have; the first of equally many
};

std::string MostCommonName(const std::vector<int32_t>& places, const std::vector<std::string>& placeNames) {
  std::map<std::string, int> counts;
  const std::string* best = &placeNames[static_cast<size_t>(places.front())];
  for (int32_t place : places) {
    const std::string& name = placeNames[static_cast<size_t>(place)];
    if (++counts[name] > counts[*best]) best = &name;
  }
  return *best;
}

// The stations of places that share a loose name: one for each group of places near each other.
void AddStations(const GtfsModel& model, const std::vector<int32_t>& places, const std::vector<std::string>& placeNames,
                 std::vector<Station>& stations, Report& report) {
  const std::vector<size_t> group = GroupNearPlaces(model, places);
  const size_t firstStation = stations.size();
  std::vector<size_t> stationOfGroup(places.size());
  for (size_t i = 0; i < places.size(); ++i) {
    if (group[i] == i) {
      stationOfGroup[i] = stations.size();
      stations.emplace_back();
    }
    stations[stationOfGroup[group[i]]].places.push_back(places[i]);
  }
  for (size_t i = firstStation; i < stations.size(); ++i) {
    Station& station = stations[i];
    station.name = MostCommonName(station.places, placeNames);
    for (int32_t place : station.places) {
      if (placeNames[static_cast<size_t>(place)] != station.name) {
        report.Warn("names of one place that differ only in blanks or case, merged",
                    placeNames[static_cast<size_t>(place)] + " as " + station.name);
      }
    }
  }
}

}  // namespace

std::vector<std::string> NameStations(const GtfsModel& model, const std::vector<Run>& runs, TextConverter& text,
                                      Report& report) {
  const std::vector<std::string> placeNames = NamePlaces(model, PlacesCalledAt(model, runs), text, report);
  std::map<std::string, std::vector<int32_t>> placesByKey;
  for (size_t place = 0; place < placeNames.size(); ++place) {
    if (!placeNames[place].empty()) placesByKey[LooseKey(placeNames[place])].push_back(static_cast<int32_t>(place));
  }
  std::vector<Station> stations;
  for (const auto& [key, places] : placesByKey) AddStations(model, places, placeNames, stations, report);

  std::map<std::string, std::vector<const Station*>> stationsByName;
  for (const Station& station : stations) stationsByName[station.name].push_back(&station);
  std::unordered_set<std::string> taken;
  for (const auto& [name, named] : stationsByName) taken.insert(name);

  std::vector<std::string> names(model.stops.size());
  for (const auto& [name, named] : stationsByName) {
    if (named.size() > 1) taken.erase(name);
    for (const Station* station : named) {
      std::string unique = name;
      if (named.size() > 1) {
        const Stop& first = model.stops[static_cast<size_t>(station->places.front())];
        unique = Unique(name + " [" + Label(first, text) + "]", taken);
        report.Warn("stations of one name that lie apart, named with their stop code", name);
      }
      for (int32_t place : station->places) names[static_cast<size_t>(place)] = unique;
    }
  }
  return names;
}
