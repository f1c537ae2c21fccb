#pragma once
// A search from the form to the journeys: the names checked and written in
// Windows-1250, the server asked, its answer read, and every way this can
// fail turned into a message.

#include <string>
#include <vector>

#include "AnswerDocuments.h"
#include "Failure.h"
#include "SearchForm.h"
#include "StationCache.h"
#include "UpstreamClient.h"

// A typed station name that does not name one station.
struct StationChoice {
  std::string field;  // "from", "to" or "via"
  std::string typed;
  std::vector<std::string> candidates;  // what it could mean; none when nothing matches
};

class JourneyPlanner {
 public:
  JourneyPlanner(const UpstreamClient& upstream, StationCache& stations);

  OrFailure<Stations> StationList();

  // Puts the station meant in place of every typed name that means one;
  // returns the names that stay open.
  OrFailure<std::vector<StationChoice>> ResolveNames(SearchForm& form);

  // Searches with the names exactly as they stand; the server's error text
  // comes back as a failure with status 400.
  OrFailure<std::vector<Journey>> Search(const SearchForm& form);

 private:
  const UpstreamClient& upstream_;
  StationCache& stations_;
};
