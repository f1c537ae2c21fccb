#pragma once
// A search from the form to the journeys shown: the names checked and
// written in Windows-1250, the server asked as often as the list needs, its
// answers read, and every way this can fail turned into a message.

#include <string>
#include <vector>

#include "Failure.h"
#include "SearchForm.h"
#include "StationCache.h"
#include "TimedJourney.h"
#include "UpstreamClient.h"

namespace trasomat::web {

// A typed station name that does not name one station.
struct StationChoice {
  std::string field;  // FormKey::kFrom, kTo or kVia
  std::string typed;
  std::vector<std::string> candidates;  // what it could mean; none when nothing matches
};

// "Kam: „praha“"
std::string ChoiceSubject(const StationChoice& choice);
// "Kam: „praha“ – může jít o více stanic: Praha hl.n., Praha-Radotín." or
// "Kam: „brno“ – takovou stanici v jízdním řádu nemáme."
std::string DescribeChoice(const StationChoice& choice);

class JourneyPlanner {
 public:
  JourneyPlanner(const UpstreamClient& upstream, StationCache& stations);

  Result<Stations, Failure> StationList();

  // Puts the station meant in place of every typed name that means one;
  // returns the names that stay open.
  Result<std::vector<StationChoice>, Failure> ResolveNames(SearchForm& form);

  // Searches with the names exactly as they stand, from `departure` on
  // (before it, when the form says so): the form's time, or the minute of the
  // day now for a form without a time. Error texts of the server come back as
  // failures in proper Czech.
  Result<std::vector<TimedJourney>, Failure> Search(const SearchForm& form, int departure);

 private:
  Result<std::vector<Journey>, Failure> AskServer(const UpstreamSearch& search);

  const UpstreamClient& upstream_;
  StationCache& stations_;
};

}  // namespace trasomat::web
