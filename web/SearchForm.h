#pragma once
// The search form's fields, shared by the page and the JSON API: from, to,
// via, time, changes and count; and "earlier", set by the link to the
// journeys before the time.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Failure.h"
#include "PlannerKeys.h"

namespace trasomat::web {

// The fields as sent, UTF-8; a missing field is empty.
struct SearchFields {
  std::string from;
  std::string to;
  std::string via;
  std::string time;
  std::string changes;
  std::string count;
  std::string earlier;       // "1": the journeys before the time, not from it on
  bool badEncoding = false;  // some field was no UTF-8 and is left empty
};

// The station fields by their name in the query, with the label a person
// reads.
struct StationField {
  const char* name;
  const char* label;
};
inline constexpr std::array<StationField, 3> kStationFields = {
    {{FormKey::kFrom, "Odkud"}, {FormKey::kTo, "Kam"}, {FormKey::kVia, "Přes"}}};

// The value of the station field `name`: from, to or via.
std::string& StationFieldValue(SearchFields& fields, std::string_view name);
const std::string& StationFieldValue(const SearchFields& fields, std::string_view name);
const char* StationFieldLabel(std::string_view name);

// A checked search. The station names are still as typed.
struct SearchForm {
  std::string from;
  std::string to;
  std::string via;               // empty: no intermediate station
  std::optional<int> departure;  // minute of the day, 0 to 1440; nothing: now
  bool earlier = false;          // the journeys before the departure time
  int changes = 0;
  int count = 0;
};

inline constexpr int kDefaultChanges = 4;
inline constexpr int kMaxChanges = 10;
inline constexpr int kDefaultCount = 5;
inline constexpr int kMaxCount = 20;
// The longest station name taken, in characters; the longest real names
// are a fraction of it.
inline constexpr int kLongestName = 200;

// The query of a request, decoded as browsers encode forms: "+" is a blank,
// "%2B" a plus sign.
using QueryParameters = std::multimap<std::string, std::string>;
QueryParameters ParseQuery(std::string_view target);

SearchFields ReadSearchFields(const QueryParameters& parameters);

// Blanks around the names are dropped; an empty time asks for now, empty
// changes and count take the defaults.
Result<SearchForm, Failure> CheckSearchFields(const SearchFields& fields);

// The form's station names, once each stands for its station, put in place
// of the names as typed: the page's form and the API's links to the earlier
// and later journeys show the stations found.
void CopyStationNames(const SearchForm& form, SearchFields& fields);

}  // namespace trasomat::web
