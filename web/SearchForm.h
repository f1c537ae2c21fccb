#pragma once
// The search form's fields, shared by the page and the JSON API: from, to,
// via, time (H:MM), changes and count.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Failure.h"

// The fields as sent, UTF-8; a missing field is empty.
struct SearchFields {
  std::string from;
  std::string to;
  std::string via;
  std::string time;
  std::string changes;
  std::string count;
  bool badEncoding = false;  // some field was no UTF-8 and is left empty
};

// A checked search. The station names are still as typed.
struct SearchForm {
  std::string from;
  std::string to;
  std::string via;                // empty: no intermediate station
  std::optional<int> departure;   // minute of the day; nothing: the server's now
  int changes = 0;
  int count = 0;
};

inline constexpr int kDefaultChanges = 4;
inline constexpr int kMaxChanges = 10;
inline constexpr int kDefaultCount = 5;
inline constexpr int kMaxCount = 20;

// The query of a request, decoded as browsers encode forms: "+" is a blank,
// "%2B" a plus sign.
using QueryParameters = std::multimap<std::string, std::string>;
QueryParameters ParseQuery(std::string_view target);

SearchFields ReadSearchFields(const QueryParameters& parameters);

// Blanks around the names are dropped; an empty time asks for now, empty
// changes and count take the defaults.
OrFailure<SearchForm> CheckSearchFields(const SearchFields& fields);

// "H:MM" of a minute of the day.
std::string FormatClock(int minuteOfDay);
