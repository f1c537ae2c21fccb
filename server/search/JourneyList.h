#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "search/Journey.h"
#include "timetable/Timetable.h"

namespace trasomat {

// Finds the journey a query asks for: FindJourney with its timetable and
// storage, or in tests another search held to it.
using JourneySearch = std::function<std::optional<Journey>(const JourneyQuery&)>;

// Hands each journey found to `take`, which returns false to end the list.
using JourneyTaker = std::function<bool(const Journey&)>;

// Lists up to `count` journeys for the query, earliest first: each next
// search departs one minute after the journey before left its start (where
// its first ride's shown stops leave the boarding station). The list ends at
// the first search that finds nothing, and before a journey whose first line
// began one already listed: so once the day's departures are used up and the
// search runs into the next day's runs, the list ends, and no line begins two
// journeys of it. Each journey is handed on as soon as it is found.
void ListJourneys(const Timetable& timetable, JourneyQuery query, int32_t count, const JourneySearch& search,
                  const JourneyTaker& take);

}  // namespace trasomat
