#include "http/SearchParameters.h"

#include <algorithm>
#include <optional>

#include "common/QueryKeys.h"
#include "common/text/DecimalNumber.h"
#include "http/DepartureTime.h"
#include "http/TakeToken.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Stores one pair; fails with the message of a pair that cannot be read.
Result<void> StorePair(const std::string& name, const std::string& value, SearchParameters& parameters) {
  if (name == QueryKeys::kFrom) {
    parameters.fromName = value;
  } else if (name == QueryKeys::kTo) {
    parameters.toName = value;
  } else if (name == QueryKeys::kVia) {
    parameters.viaName = value;
  } else if (name == QueryKeys::kDeparture) {
    int32_t minute = 0;
    if (!ReadDepartureTime(value, minute)) return Fail("Odjezd " + Quoted(value) + " je ve spatnem formatu!");
    parameters.departure = minute;
  } else if (name == QueryKeys::kTransfers) {
    parameters.transfers = LeadingInteger(value);
  } else if (name == QueryKeys::kCount) {
    parameters.count = LeadingInteger(value);
  } else {
    return Fail("Neznamy parametr " + Quoted(name) + " v /NajdiSpojeni!");
  }
  return {};
}

}  // namespace

SearchParameters DefaultSearchParameters(MinuteOfDay now) {
  SearchParameters parameters;
  parameters.departure = now;
  return parameters;
}

// Pairs are name=value joined by "&"; an empty name ends the query, an empty
// value skips the pair. Only "+" is decoded (to a blank): percent escapes stay.
// A time in the wrong form does not end the reading, an unknown name does.
Result<SearchParameters> ReadSearchParameters(std::string query, SearchParameters parameters) {
  std::optional<std::string> lastError;
  for (;;) {
    std::string name = TakeToken(query, '=');
    std::string value = TakeToken(query, '&');
    if (name.empty()) break;
    if (value.empty()) continue;
    std::replace(value.begin(), value.end(), '+', ' ');
    Result<void> stored = StorePair(name, value, parameters);
    if (stored) continue;
    lastError = stored.GetError();
    if (name != QueryKeys::kDeparture) break;
  }
  if (lastError) return Fail(std::move(*lastError));
  return parameters;
}

Result<SearchParameters> CheckSearchParameters(SearchParameters parameters, const Timetable& timetable) {
  if (parameters.fromName.empty()) return Fail("Chybi parametr odkud v /NajdiSpojeni!");
  parameters.from = timetable.FindStation(parameters.fromName);
  if (!parameters.from) return Fail("Parametr odkud " + Quoted(parameters.fromName) + " neodpovida zadne stanici!");
  if (parameters.toName.empty()) return Fail("Chybi parametr kam v /NajdiSpojeni!");
  parameters.to = timetable.FindStation(parameters.toName);
  if (!parameters.to) return Fail("Parametr kam " + Quoted(parameters.toName) + " neodpovida zadne stanici!");
  if (!parameters.viaName.empty()) {
    parameters.via = timetable.FindStation(parameters.viaName);
    if (!parameters.via) return Fail("Parametr pres " + Quoted(parameters.viaName) + " neodpovida zadne stanici!");
  }
  if (parameters.departure < 0 || parameters.departure > kMinutesPerDay) {
    return Fail("Parametr odjezd je mimo rozsah!");
  }
  if (parameters.count < 0) {
    return Fail("Parametr spojeni " + Quoted(std::to_string(parameters.count)) + " je mimo rozsah!");
  }
  if (parameters.transfers < 0) {
    return Fail("Parametr prestupy " + Quoted(std::to_string(parameters.transfers)) + " je mimo rozsah!");
  }
  return parameters;
}
