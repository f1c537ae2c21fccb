#pragma once

#include <optional>

#include "search/IndexedTimetable.h"
#include "search/Journey.h"
#include "search/SearchStorage.h"

namespace trasomat {

// The journey the query asks for: of the journeys explored, the one that
// arrives earliest counted across days, and of equally early ones the one
// with the fewest rides. Nothing when there is none within the limits.
// `storage` is lent for the search.
std::optional<Journey> FindJourney(const IndexedTimetable& timetable, const JourneyQuery& query,
                                   SearchStorage& storage);

}  // namespace trasomat
