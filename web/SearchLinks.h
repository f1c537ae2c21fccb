#pragma once
// Links to searches, for the page and the API alike: the same search with
// one thing changed, written as a query relative to the address asked.

#include <string>
#include <vector>

#include "SearchForm.h"
#include "TimedJourney.h"

namespace trasomat::web {

// "?from=...&to=...&via=...&time=...&changes=...&count=...", with
// "&earlier=1" when the fields ask for the journeys before the time.
std::string SearchQuery(const SearchFields& fields);

// The same search for the journeys before the first one shown, and for those
// after the last one; there must be a journey shown.
std::string EarlierQuery(SearchFields fields, const std::vector<TimedJourney>& shown);
std::string LaterQuery(SearchFields fields, const std::vector<TimedJourney>& shown);

}  // namespace trasomat::web
