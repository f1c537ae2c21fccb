/*
 * Rejects a negative transfer count, then runs a single layered search over the borrowed storage.
 */
#include "search/FindJourney.h"

#include "search/LayeredSearch.h"

namespace trasomat {

std::optional<Journey> FindJourney(const IndexedTimetable& timetable, const JourneyQuery& query,
                                   SearchStorage& storage) {
  if (query.transfers < 0) return std::nullopt;
  return LayeredSearch(timetable, query, storage).Run();
}

}  // namespace trasomat
