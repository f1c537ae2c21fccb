#include "http/SearchParameters.h"

#include <algorithm>
#include <optional>

#include "common/QueryKeys.h"
#include "common/ServerErrors.h"
#include "common/text/DecimalNumber.h"
#include "http/DepartureTime.h"
#include "http/TakeToken.h"

namespace {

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
    if (!ReadDepartureTime(value, minute)) return Fail(ServerErrors::kBadDepartureForm.Write(value));
    parameters.departure = minute;
  } else if (name == QueryKeys::kTransfers) {
    parameters.transfers = LeadingInteger(value);
  } else if (name == QueryKeys::kCount) {
    parameters.count = LeadingInteger(value);
  } else {
    return Fail(ServerErrors::kUnknownParameter.Write(name));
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
  if (parameters.fromName.empty()) return Fail(ServerErrors::kMissingFrom.Write());
  parameters.from = timetable.FindStation(parameters.fromName);
  if (!parameters.from) return Fail(ServerErrors::kUnknownFrom.Write(parameters.fromName));
  if (parameters.toName.empty()) return Fail(ServerErrors::kMissingTo.Write());
  parameters.to = timetable.FindStation(parameters.toName);
  if (!parameters.to) return Fail(ServerErrors::kUnknownTo.Write(parameters.toName));
  if (!parameters.viaName.empty()) {
    parameters.via = timetable.FindStation(parameters.viaName);
    if (!parameters.via) return Fail(ServerErrors::kUnknownVia.Write(parameters.viaName));
  }
  if (parameters.departure < 0 || parameters.departure > kMinutesPerDay) {
    return Fail(ServerErrors::kDepartureOutOfRange.Write());
  }
  if (parameters.count < 0) {
    return Fail(ServerErrors::kCountOutOfRange.Write(std::to_string(parameters.count)));
  }
  if (parameters.transfers < 0) {
    return Fail(ServerErrors::kTransfersOutOfRange.Write(std::to_string(parameters.transfers)));
  }
  return parameters;
}
