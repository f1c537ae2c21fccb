#include "JsonApi.h"

#include <nlohmann/json.hpp>

#include "JourneySummary.h"

namespace {

using nlohmann::json;

json OptionalText(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

json RideJson(const Ride& ride) {
  json stops = json::array();
  for (const Stop& stop : ride.stops) {
    stops.push_back({{"name", stop.name}, {"arrival", OptionalText(stop.arrival)}, {"departure", OptionalText(stop.departure)}});
  }
  return {{"line", ride.line}, {"stops", std::move(stops)}, {"notes", ride.notes}};
}

json JourneyJson(const Journey& journey) {
  const JourneySummary summary = Summarize(journey);
  json rides = json::array();
  for (const Ride& ride : journey.rides) rides.push_back(RideJson(ride));
  return {{"departure", summary.departure},
          {"arrival", summary.arrival},
          {"changes", summary.changes},
          {"minutes", summary.minutes ? json(*summary.minutes) : json(nullptr)},
          {"rides", std::move(rides)}};
}

// Non-ASCII characters are written as they are, not as \u escapes.
std::string Dump(const json& document) { return document.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

std::string StationsJson(const std::vector<std::string>& names) { return Dump(json(names)); }

std::string JourneysJson(const std::vector<Journey>& journeys) {
  json list = json::array();
  for (const Journey& journey : journeys) list.push_back(JourneyJson(journey));
  return Dump({{"journeys", std::move(list)}});
}

std::string ErrorJson(const Failure& failure) { return Dump({{"error", failure.message}}); }
