#include "gtfs/StationNames.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <unordered_set>

#include "gtfs/Distance.h"
#include "gtfs/NaturalOrder.h"
#include "gtfs/RunTexts.h"

namespace trasomat::gtfs {

namespace {

// The longest stop code, or list of routes, a name carries behind it.
constexpr size_t kMaxLabelLength = 64;

// The routes whose runs call at each place, sorted; empty for places no run calls at.
std::vector<std::vector<int32_t>> RoutesByPlace(const GtfsModel& model, const std::vector<Run>& runs) {
  std::vector<std::vector<int32_t>> routes(model.stops.size());
  VisitCalledStops(model, runs, [&](const Trip& trip, const StopTimeRow& stop) {
    std::vector<int32_t>& placeRoutes = routes[static_cast<size_t>(model.stops[static_cast<size_t>(stop.stop)].place)];
    if (placeRoutes.empty() || placeRoutes.back() != trip.route) placeRoutes.push_back(trip.route);
  });
  for (std::vector<int32_t>& placeRoutes : routes) {
    std::sort(placeRoutes.begin(), placeRoutes.end());
    placeRoutes.erase(std::unique(placeRoutes.begin(), placeRoutes.end()), placeRoutes.end());
  }
  return routes;
}

// Without a position a place cannot be told apart, so it counts as near.
bool Near(const Stop& a, const Stop& b) {
  return !a.hasPosition || !b.hasPosition || DistanceMeters(a, b) <= kSamePlaceMeters;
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

std::string StopCode(const Stop& stop, TextConverter& text) {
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
std::vector<std::string> NamePlaces(const GtfsModel& model, const std::vector<std::vector<int32_t>>& routesByPlace,
                                    TextConverter& text, Report& report) {
  std::vector<std::string> names(model.stops.size());
  for (size_t place = 0; place < routesByPlace.size(); ++place) {
    if (routesByPlace[place].empty()) continue;
    const Stop& stop = model.stops[place];
    names[place] = text.Convert(stop.name, TextUse::kStationName);
    if (names[place].empty()) {
      report.Warn({"station", "stations", " without stop_name, named by stop_id"},
                  "stops.txt, row " + std::to_string(stop.row));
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
std::vector<Station> FormStations(const GtfsModel& model, const std::vector<int32_t>& places,
                                  const std::vector<std::string>& placeNames, Report& report) {
  const std::vector<size_t> group = GroupNearPlaces(model, places);
  std::vector<Station> stations;
  std::vector<size_t> stationOfGroup(places.size());
  for (size_t i = 0; i < places.size(); ++i) {
    if (group[i] == i) {
      stationOfGroup[i] = stations.size();
      stations.emplace_back();
    }
    stations[stationOfGroup[group[i]]].places.push_back(places[i]);
  }
  for (Station& station : stations) {
    station.name = MostCommonName(station.places, placeNames);
    for (int32_t place : station.places) {
      if (placeNames[static_cast<size_t>(place)] != station.name) {
        report.Warn(
            {"name of one place that differs", "names of one place that differ", " only in blanks or case, merged"},
            placeNames[static_cast<size_t>(place)] + " as " + station.name);
      }
    }
  }
  return stations;
}

// The routes that call at a station, as riders know them and in the order
// they count them ("4, 5, 6"); empty when they would make the name too long.
std::string RouteList(const GtfsModel& model, const Station& station,
                      const std::vector<std::vector<int32_t>>& routesByPlace, TextConverter& text) {
  std::vector<std::string> labels;
  for (int32_t place : station.places) {
    for (int32_t route : routesByPlace[static_cast<size_t>(place)]) {
      labels.push_back(RouteLabel(model.routes[static_cast<size_t>(route)], text, TextUse::kStationName));
    }
  }
  std::sort(labels.begin(), labels.end(), NaturalLess);
  labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
  std::string list;
  for (const std::string& label : labels) list += (list.empty() ? "" : ", ") + label;
  return list.size() <= kMaxLabelLength ? list : std::string();
}

// Names for stations of one loose name that lie apart: each with the routes
// that call there ("103 St (1)", "103 St (6)"), or, where another of them
// has the same routes, with the stop code of its first stop ("Náměstí [100]").
std::vector<std::string> TellApart(const GtfsModel& model, const std::vector<Station>& stations,
                                   const std::vector<std::vector<int32_t>>& routesByPlace, TextConverter& text,
                                   Report& report) {
  std::vector<std::string> routeLists;
  std::map<std::string, int> stationsWithList;
  for (const Station& station : stations) {
    routeLists.push_back(RouteList(model, station, routesByPlace, text));
    ++stationsWithList[routeLists.back()];
  }
  std::vector<std::string> names;
  for (size_t i = 0; i < stations.size(); ++i) {
    const Station& station = stations[i];
    if (!routeLists[i].empty() && stationsWithList[routeLists[i]] == 1) {
      names.push_back(station.name + " (" + routeLists[i] + ")");
      report.Warn(
          {"station of one name that lies apart", "stations of one name that lie apart", ", named with their routes"},
          station.name);
    } else {
      const Stop& first = model.stops[static_cast<size_t>(station.places.front())];
      names.push_back(station.name + " [" + StopCode(first, text) + "]");
      report.Warn({"station of one name that lies apart", "stations of one name that lie apart",
                   " with the same routes, named with their stop code"},
                  station.name);
    }
  }
  return names;
}

}  // namespace

std::vector<std::string> NameStations(const GtfsModel& model, const std::vector<Run>& runs, TextConverter& text,
                                      Report& report) {
  const std::vector<std::vector<int32_t>> routesByPlace = RoutesByPlace(model, runs);
  const std::vector<std::string> placeNames = NamePlaces(model, routesByPlace, text, report);
  std::map<std::string, std::vector<int32_t>> placesByKey;
  for (size_t place = 0; place < placeNames.size(); ++place) {
    if (!placeNames[place].empty()) placesByKey[LooseKey(placeNames[place])].push_back(static_cast<int32_t>(place));
  }
  std::vector<std::vector<Station>> stationsByKey;
  std::unordered_set<std::string> taken;
  for (const auto& [key, places] : placesByKey) {
    stationsByKey.push_back(FormStations(model, places, placeNames, report));
    if (stationsByKey.back().size() == 1) taken.insert(stationsByKey.back().front().name);
  }

  std::vector<std::string> names(model.stops.size());
  auto name = [&names](const Station& station, const std::string& stationName) {
    for (int32_t place : station.places) names[static_cast<size_t>(place)] = stationName;
  };
  for (const std::vector<Station>& stations : stationsByKey) {
    if (stations.size() == 1) {
      name(stations.front(), stations.front().name);
      continue;
    }
    const std::vector<std::string> apart = TellApart(model, stations, routesByPlace, text, report);
    for (size_t i = 0; i < stations.size(); ++i) name(stations[i], Unique(apart[i], taken));
  }
  return names;
}

}  // namespace trasomat::gtfs
