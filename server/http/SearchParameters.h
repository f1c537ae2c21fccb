#pragma once

#include <cstdint>
#include <string>

#include "common/Result.h"
#include "search/Journey.h"
#include "timetable/Timetable.h"

namespace trasomat {

// The fields of a /NajdiSpojeni query as given, "+" decoded to a blank: the
// last value of each key, empty when the key was not given (or only with an
// empty value).
struct SearchFields {
  std::string from;       // odkud
  std::string to;         // kam
  std::string via;        // pres
  std::string departure;  // odjezd
  std::string transfers;  // prestupy
  std::string count;      // spojeni
};

// A search that has passed every check: what it asks, how many journeys, and
// the names of its stations as given, for the log.
struct CheckedSearch {
  JourneyQuery query;
  int32_t count = 0;
  std::string fromName;
  std::string toName;
};

// Reads the name=value pairs of the query. Fails with the message of the last
// pair that could not be read: an unknown name ends the reading, a time in
// the wrong form does not.
Result<SearchFields> ReadSearchFields(std::string query);

// Checks the fields against each other and the timetable, in a fixed order,
// and looks the stations up; fails with the first failed check's message.
// Without a departure the search leaves `now`; without a count it asks for
// five, and it may ask for at most ServerErrors::kMostJourneysPerSearch.
Result<CheckedSearch> CheckSearchFields(const SearchFields& fields, const Timetable& timetable, MinuteOfDay now);

}  // namespace trasomat
