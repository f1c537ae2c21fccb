#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/Result.h"
#include "search/Journey.h"
#include "timetable/Timetable.h"

// The parameters of one journey search, as read from the query of
// /NajdiSpojeni. A name is empty when its key was not given.
struct SearchParameters {
  std::string fromName;       // odkud
  std::string toName;         // kam
  std::string viaName;        // pres, empty for no intermediate station
  MinuteOfDay departure = 0;  // odjezd, 0 to 1440 once checked
  int32_t transfers = 0;      // prestupy
  int32_t count = 5;          // spojeni

  // The stations, looked up by a successful check; no via without viaName.
  std::optional<StationIndex> from;
  std::optional<StationIndex> to;
  std::optional<StationIndex> via;

  // What the search asks, once checked.
  JourneyQuery GetQuery() const { return JourneyQuery{*from, via, *to, departure, transfers}; }
};

// The parameters a search starts from: leaving now, no change, five journeys.
SearchParameters DefaultSearchParameters(MinuteOfDay now);

// Reads the name=value pairs of the query into `parameters` (the defaults
// where a key is not given). Fails with the message of the last pair that
// could not be read: an unknown name ends the reading, a time in the wrong
// form does not.
Result<SearchParameters> ReadSearchParameters(std::string query, SearchParameters parameters);

// Checks the parameters against each other and the timetable, in a fixed
// order, and looks the stations up; fails with the first failed check's message.
Result<SearchParameters> CheckSearchParameters(SearchParameters parameters, const Timetable& timetable);
