#include "http/SearchParameters.h"

#include <algorithm>
#include <optional>

#include "common/QueryKeys.h"
#include "common/ServerErrors.h"
#include "common/text/DecimalNumber.h"
#include "http/DepartureTime.h"
#include "http/TakeToken.h"

namespace trasomat {

namespace {

constexpr int32_t kDefaultCount = 5;

// The field a key names; none for an unknown key.
std::string* FieldOf(const std::string& name, SearchFields& fields) {
  if (name == QueryKeys::kFrom) return &fields.from;
  if (name == QueryKeys::kTo) return &fields.to;
  if (name == QueryKeys::kVia) return &fields.via;
  if (name == QueryKeys::kDeparture) return &fields.departure;
  if (name == QueryKeys::kTransfers) return &fields.transfers;
  if (name == QueryKeys::kCount) return &fields.count;
  return nullptr;
}

// Stores one pair; fails with the message of a pair that cannot be read.
Result<void> StorePair(const std::string& name, const std::string& value, SearchFields& fields) {
  std::string* field = FieldOf(name, fields);
  if (field == nullptr) return Fail(ServerErrors::kUnknownParameter.Write(name));
  int32_t minute = 0;
  if (field == &fields.departure && !ReadDepartureTime(value, minute))
    return Fail(ServerErrors::kBadDepartureForm.Write(value));
  *field = value;
  return {};
}

Result<StationIndex> FindNamedStation(const Timetable& timetable, const std::string& name,
                                      const ServerErrorFormat& unknown) {
  std::optional<StationIndex> station = timetable.FindStation(name);
  if (!station) return Fail(unknown.Write(name));
  return *station;
}

Result<StationIndex> CheckStation(const Timetable& timetable, const std::string& name, const ServerErrorFormat& missing,
                                  const ServerErrorFormat& unknown) {
  if (name.empty()) return Fail(missing.Write());
  return FindNamedStation(timetable, name, unknown);
}

Result<MinuteOfDay> CheckDeparture(const std::string& departure, MinuteOfDay now) {
  if (departure.empty()) return now;
  int32_t minute = 0;
  if (!ReadDepartureTime(departure, minute)) return Fail(ServerErrors::kBadDepartureForm.Write(departure));
  if (minute < 0 || minute > kMinutesPerDay) return Fail(ServerErrors::kDepartureOutOfRange.Write());
  return minute;
}

// A number is its leading digits, 0 without any; an empty field is `otherwise`.
Result<int32_t> CheckNotNegative(const std::string& text, int32_t otherwise, const ServerErrorFormat& outOfRange) {
  const int32_t number = text.empty() ? otherwise : LeadingInteger(text);
  if (number < 0) return Fail(outOfRange.Write(std::to_string(number)));
  return number;
}

// Each journey of a search costs a search of its own: a count without a limit
// would let one request hold a worker for as long as it likes.
Result<int32_t> CheckCount(const std::string& text) {
  Result<int32_t> count = CheckNotNegative(text, kDefaultCount, ServerErrors::kCountOutOfRange);
  if (count && *count > ServerErrors::kMostJourneysPerSearch)
    return Fail(ServerErrors::kCountAboveLimit.Write(std::to_string(*count)));
  return count;
}

}  // namespace

// Pairs are name=value joined by "&"; an empty name ends the query, an empty
// value skips the pair. Only "+" is decoded (to a blank): percent escapes stay.
// A time in the wrong form does not end the reading, an unknown name does.
Result<SearchFields> ReadSearchFields(std::string query) {
  SearchFields fields;
  std::optional<std::string> lastError;
  for (;;) {
    std::string name = TakeToken(query, '=');
    std::string value = TakeToken(query, '&');
    if (name.empty()) break;
    if (value.empty()) continue;
    std::replace(value.begin(), value.end(), '+', ' ');
    Result<void> stored = StorePair(name, value, fields);
    if (stored) continue;
    lastError = stored.GetError();
    if (name != QueryKeys::kDeparture) break;
  }
  if (lastError) return Fail(std::move(*lastError));
  return fields;
}

Result<CheckedSearch> CheckSearchFields(const SearchFields& fields, const Timetable& timetable, MinuteOfDay now) {
  Result<StationIndex> from =
      CheckStation(timetable, fields.from, ServerErrors::kMissingFrom, ServerErrors::kUnknownFrom);
  if (!from) return Fail(from.GetError());
  Result<StationIndex> to = CheckStation(timetable, fields.to, ServerErrors::kMissingTo, ServerErrors::kUnknownTo);
  if (!to) return Fail(to.GetError());
  std::optional<StationIndex> via;
  if (!fields.via.empty()) {
    Result<StationIndex> station = FindNamedStation(timetable, fields.via, ServerErrors::kUnknownVia);
    if (!station) return Fail(station.GetError());
    via = *station;
  }
  Result<MinuteOfDay> departure = CheckDeparture(fields.departure, now);
  if (!departure) return Fail(departure.GetError());
  Result<int32_t> count = CheckCount(fields.count);
  if (!count) return Fail(count.GetError());
  Result<int32_t> transfers = CheckNotNegative(fields.transfers, 0, ServerErrors::kTransfersOutOfRange);
  if (!transfers) return Fail(transfers.GetError());
  return CheckedSearch{JourneyQuery{*from, via, *to, *departure, *transfers}, *count, fields.from, fields.to};
}

}  // namespace trasomat
