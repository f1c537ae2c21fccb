#include "SearchLinks.h"

#include <array>
#include <utility>

#include "Clock.h"
#include "HtmlText.h"
#include "PlannerKeys.h"

namespace trasomat::web {

std::string SearchQuery(const SearchFields& fields) {
  const std::array<std::pair<const char*, const std::string*>, 6> values = {{
      {FormKey::kFrom, &fields.from},
      {FormKey::kTo, &fields.to},
      {FormKey::kVia, &fields.via},
      {FormKey::kTime, &fields.time},
      {FormKey::kChanges, &fields.changes},
      {FormKey::kCount, &fields.count},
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
  if (fields.earlier == "1") query += std::string("&") + FormKey::kEarlier + "=1";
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

}  // namespace trasomat::web
