/*
 * Turns search results, station lists and failures into JSON text with nlohmann::json.
 * JourneysJson builds one object per journey through JourneyJson, which builds each ride through
 * RideJson, and adds the queries for the earlier and later lists only when there is a journey to
 * anchor them. Missing times, waits and minutes become JSON null through the two Optional helpers.
 * Every document goes through Dump, so all share the same compact output and the same treatment of
 * bytes that are not UTF-8.
 */
#include "JsonApi.h"

#include <nlohmann/json.hpp>

#include "Clock.h"
#include "PlannerKeys.h"
#include "SearchLinks.h"

namespace trasomat::web {

namespace {

using nlohmann::json;

json OptionalText(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

json OptionalNumber(const std::optional<int>& number) { return number ? json(*number) : json(nullptr); }

json RideJson(const Ride& ride, const std::optional<int>& wait) {
  json stops = json::array();
  for (const Stop& stop : ride.stops) {
    stops.push_back({{JsonKey::kName, stop.name},
                     {JsonKey::kArrival, OptionalText(stop.arrival)},
                     {JsonKey::kDeparture, OptionalText(stop.departure)}});
  }
  return {{JsonKey::kLine, ride.line},
          {JsonKey::kWait, OptionalNumber(wait)},
          {JsonKey::kStops, std::move(stops)},
          {JsonKey::kNotes, ride.notes}};
}

// Expects at least one ride whose first stop has a departure time: front(), back() and the
// dereference of that departure are done without checks.
json JourneyJson(const TimedJourney& timed) {
  const std::vector<Ride>& rides = timed.journey.rides;
  json ridesJson = json::array();
  for (std::size_t ride = 0; ride < rides.size(); ++ride) {
    // The first ride gets a null wait, since no change comes before it; ride 1 onward asks the
    // timed journey for the wait at the change before it.
    ridesJson.push_back(RideJson(rides[ride], ride == 0 ? std::nullopt : timed.GetWait(ride)));
  }
  const std::vector<Stop>& lastStops = rides.back().stops;
  return {{JsonKey::kDeparture, *rides.front().stops.front().departure},
          {JsonKey::kArrival, OptionalText(lastStops.empty() ? std::nullopt : lastStops.back().arrival)},
          {JsonKey::kDay, DayOf(timed.departure)},
          {JsonKey::kChanges, timed.GetChanges()},
          {JsonKey::kMinutes, OptionalNumber(timed.GetMinutes())},
          {JsonKey::kRides, std::move(ridesJson)}};
}

// Non-ASCII characters are written as they are, not as \u escapes.
std::string Dump(const json& document) { return document.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

std::string StationsJson(const std::vector<std::string>& names) { return Dump(json(names)); }

std::string JourneysJson(const std::vector<TimedJourney>& journeys, const SearchFields& fields) {
  json list = json::array();
  for (const TimedJourney& journey : journeys) list.push_back(JourneyJson(journey));
  // EarlierQuery and LaterQuery read the first and last journey shown, so both are only called
  // when the list is not empty; otherwise both keys are null.
  const bool any = !journeys.empty();
  return Dump({{JsonKey::kJourneys, std::move(list)},
               {JsonKey::kEarlier, any ? json(EarlierQuery(fields, journeys)) : json(nullptr)},
               {JsonKey::kLater, any ? json(LaterQuery(fields, journeys)) : json(nullptr)}});
}

std::string ErrorJson(const Failure& failure) { return Dump({{JsonKey::kError, failure.message}}); }

// The message joins each choice's description with a single space, so two choices described as "A"
// and "B" give "A B", while the list keeps them apart by field.
std::string ChoicesJson(const std::vector<StationChoice>& choices) {
  std::string message;
  json list = json::array();
  for (const StationChoice& choice : choices) {
    // Appended apart: "" or " " + a string here made GCC 12 warn of
    // overlapping copies that cannot happen (-Wrestrict).
    if (!message.empty()) message += ' ';
    message += DescribeChoice(choice);
    list.push_back(
        {{JsonKey::kField, choice.field}, {JsonKey::kTyped, choice.typed}, {JsonKey::kStations, choice.candidates}});
  }
  return Dump({{JsonKey::kError, message}, {JsonKey::kChoices, std::move(list)}});
}

}  // namespace trasomat::web
