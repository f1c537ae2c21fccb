#include "SearchLinks.h"

#include <array>
#include <utility>

#include "Clock.h"
#include "HtmlText.h"

std::string SearchQuery(const SearchFields& fields) {
  const std::array<std::pair<const char*, const std::string*>, 6> values = {{
      {"from", &fields.from},
      {"to", &fields.to},
      {"via", &fields.via},
      {"time", &fields.time},
      {"changes", &fields.changes},
      {"count", &fields.count},
  }};
  std::string query;
  // Appended piece by piece: a literal + a string here made GCC 12 warn of
  // overlapping copies that cannot happen (-Wrestrict).
  for (const auto& [name, value] : values) {
    query += query.empty() ? '?' : '&';
    query += name;
    query += '=';
    query += QueryValue(*value);
  }
  if (fields.earlier == "1") query += "&earlier=1";
  return query;
}

std::string EarlierQuery(SearchFields fields, const std::vector<TimedJourney>& shown) {
  fields.time = FormatClock(shown.front().departure);
  fields.earlier = '1';  // a character: assigning the literal "1" made GCC 12 warn -Wrestrict
  return SearchQuery(fields);
}

std::string LaterQuery(SearchFields fields, const std::vector<TimedJourney>& shown) {
  fields.time = FormatClock(shown.back().departure + 1);
  fields.earlier.clear();
  return SearchQuery(fields);
}
