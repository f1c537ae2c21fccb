#pragma once
// The JSON documents of the API for other programs, UTF-8.

#include <string>
#include <vector>

#include "Failure.h"
#include "JourneyPlanner.h"
#include "SearchForm.h"
#include "TimedJourney.h"

namespace trasomat::web {

// ["Beroun", "Dobřichovice", ...]
std::string StationsJson(const std::vector<std::string>& names);

// {"journeys": [{"departure", "arrival", "day", "changes", "minutes",
//   "rides": [{"line", "wait", "stops": [{"name", "arrival", "departure"}], "notes"}]}],
//  "earlier": "?from=...", "later": "?from=..."}
// The times are those of the server ("07:05", "24:30"); "day" is the day
// the journey leaves, 1 for the day after the one asked for, -1 for the one
// before; "wait" the minutes at the change before a ride. A missing time is
// null, and so are the minutes and waits that need it. "earlier" and "later"
// are the queries of the same search for the journeys before and after
// those listed; null when none is listed.
std::string JourneysJson(const std::vector<TimedJourney>& journeys, const SearchFields& fields);

// {"error": "..."}
std::string ErrorJson(const Failure& failure);

// {"error": "...", "choices": [{"field": "to", "typed": "praha", "stations": [...]}]}
// for typed names that name no station or several.
std::string ChoicesJson(const std::vector<StationChoice>& choices);

}  // namespace trasomat::web
