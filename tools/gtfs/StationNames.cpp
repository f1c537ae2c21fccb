#include "gtfs/StationNames.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <unordered_set>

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
    for (uint32_t row = run.begin; row < run.end; ++row) {
      const StopTimeRow& stop = model.stopTimes[row];
      if (!IsPassedOnly(stop)) used[static_cast<size_t>(model.stops[static_cast<size_t>(stop.stop)].place)] = true;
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

}  // namespace

std::vector<std::string> NameStations(const GtfsModel& model, const std::vector<Run>& runs, TextConverter& text,
                                      Report& report) {
  const std::vector<bool> used = PlacesCalledAt(model, runs);
  std::map<std::string, std::vector<int32_t>> placesByName;
  for (size_t place = 0; place < used.size(); ++place) {
    if (!used[place]) continue;
    const Stop& stop = model.stops[place];
    std::string name = text.Convert(stop.name, TextUse::kStationName);
    if (name.empty()) {
      report.Warn("stations without stop_name, named by stop_id", "stops.txt, row " + std::to_string(stop.row));
      name = text.Convert(stop.id, TextUse::kStationName);
    }
    placesByName[name].push_back(static_cast<int32_t>(place));
  }

  std::vector<std::string> names(model.stops.size());
  std::unordered_set<std::string> taken;
  for (const auto& [name, places] : placesByName) taken.insert(name);
  for (const auto& [name, places] : placesByName) {
    const std::vector<size_t> leader = GroupNearPlaces(model, places);
    const bool apart = std::any_of(leader.begin(), leader.end(), [&](size_t l) { return l != leader[0]; });
    for (size_t i = 0; i < places.size(); ++i) {
      if (!apart) {
        names[static_cast<size_t>(places[i])] = name;
      } else if (leader[i] == i) {
        taken.erase(name);
        names[static_cast<size_t>(places[i])] =
            Unique(name + " [" + Label(model.stops[static_cast<size_t>(places[i])], text) + "]", taken);
        report.Warn("stations of one name that lie apart, named with their stop code", name);
      } else {
        names[static_cast<size_t>(places[i])] = names[static_cast<size_t>(places[leader[i]])];
      }
    }
  }
  return names;
}
